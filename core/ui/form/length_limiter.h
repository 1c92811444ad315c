#pragma once
// Length limits of text fields, counted in UTF-16 units as the platform
// counts them. Call one from the field delegate's
// shouldChangeCharactersInRange and return its answer. A deletion (an empty
// replacement) always passes, so a full field can still be emptied.
//
// How to use:
//   bool shouldChangeCharactersInRange(ui::TextField& f, ui::TextRange r, const std::string& s) override {
//     if (&f == phoneField.get()) return LengthLimiter::refuseBeyond(f, r, s, 11);
//     if (&f == codeField.get()) {
//       if (LengthLimiter::cutBeyond(f, r, s, 6)) return true;
//       updateCodeState();   // the field was cut from code: no change event follows
//       return false;
//     }
//     return true;
//   }
#include "platform/ui/text/text_input.h"

#include <cstddef>
#include <string>

namespace nuvrel {

class LengthLimiter {
 public:
  // The text the field would hold after replacing `range` with `replacement`
  // (a range past the end is clipped to it).
  static std::string textAfterEdit(const std::string& text, ui::TextRange range, const std::string& replacement);

  // Refuses an edit that would leave more than `limit` units; nothing changes.
  static bool refuseBeyond(const ui::TextField& field, ui::TextRange range, const std::string& replacement,
                           size_t limit);
  // Lets an edit through when the result fits; otherwise sets the field to the
  // first `limit` units of the would-be text (never half a surrogate pair) and
  // refuses the edit itself, so a long paste keeps what fits. Setting the text
  // from code posts no change event: the caller re-checks the field.
  static bool cutBeyond(ui::TextField& field, ui::TextRange range, const std::string& replacement, size_t limit);

  // Text views, whose member may type long texts and compose them:
  //   bool shouldChangeTextInRange(ui::TextView& v, ui::TextRange r, const std::string& s) override {
  //     auto edit = LengthLimiter::fitInsertion(v, r, s, 60);
  //     if (edit == LengthLimiter::Edit::Cut) textChanged();   // set from code: no change event
  //     return edit == LengthLimiter::Edit::Pass;
  //   }
  //   void textViewDidChange(ui::TextView& v) override { LengthLimiter::cutCommitted(v, 60); ... }
  enum class Edit { Pass, Refused, Cut };
  // Passes an edit that fits, and a composition that starts inside the limit
  // (it is cut once committed). Otherwise puts in the whole characters of
  // `replacement` that fit, with the caret after them (Cut), or nothing when
  // no room is left (Refused); the edit itself is refused either way.
  static Edit fitInsertion(ui::TextView& view, ui::TextRange range, const std::string& replacement, size_t limit);
  // Cuts a committed (not composing) text beyond `limit`; true when it did.
  static bool cutCommitted(ui::TextView& view, size_t limit);
  // The longest head of `inserted` within `room` units made of whole
  // user-perceived characters (an emoji with its modifiers, a letter with its marks).
  static std::string cutToRoom(const std::string& inserted, size_t room);
};

}  // namespace nuvrel
