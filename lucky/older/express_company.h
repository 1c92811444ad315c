#pragma once
// The express-company records of the company screens, filled by field name.
#include "core/model/base_model.h"

#include <cstdint>
#include <string>

namespace nuvrel {

// A company of the express chooser (area "expressTail").
class ExCompanyModel : public BaseModel {
 public:
  std::string companyCode;  // tells two choices apart
  std::string companyName;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "ExCompanyModel"; }
};

// A company of the courier list (area "courier").
class ExpressCompany : public BaseModel {
 public:
  int64_t companyId = 0;
  std::string companyName;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "ExpressCompany"; }
};

}  // namespace nuvrel
