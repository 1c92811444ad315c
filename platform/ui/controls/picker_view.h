#pragma once
// A picker: wheels (components) of rows with titles. Selecting from code
// tells no one; a person turning a wheel (spinTo) tells the delegate.
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class PickerView;

class PickerViewDataSource {
 public:
  virtual ~PickerViewDataSource() = default;
  virtual int numberOfComponentsInPickerView(PickerView& picker) = 0;
  virtual int numberOfRowsInComponent(PickerView& picker, int component) = 0;
};

class PickerViewDelegate {
 public:
  virtual ~PickerViewDelegate() = default;
  virtual std::string titleForRow(PickerView& picker, int row, int component) { return {}; }
  virtual double rowHeightForComponent(PickerView& picker, int component) { return 32; }
  virtual void didSelectRow(PickerView& picker, int row, int component) {}
};

class PickerView : public View {
 public:
  explicit PickerView(Rect frame = {});
  std::weak_ptr<PickerViewDataSource> dataSource;
  std::weak_ptr<PickerViewDelegate> delegate;
  bool showsSelectionIndicator = true;

  int numberOfComponents() const { return static_cast<int>(rows_.size()); }
  int numberOfRowsInComponent(int component) const;
  void reloadAllComponents();
  void reloadComponent(int component);
  // -1 when the component has no rows.
  int selectedRowInComponent(int component) const;
  void selectRow(int row, int component, bool animated);
  // A person turns the wheel to `row`: selects it and tells the delegate.
  bool spinTo(int row, int component);
  // The title the delegate gives the row now selected ("" when none).
  std::string selectedTitle(int component);

 private:
  std::vector<int> rows_;
  std::vector<int> selected_;
};

}  // namespace ui
