/*
 * Field tables that tie record names to the members of the two company types. Each table is a
 * function-local static, built on first use and shared by all objects of its type.
 */
#include "lucky/older/express_company.h"

namespace nuvrel {

const ModelFieldTable& ExCompanyModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("companyCode", &ExCompanyModel::companyCode).mapped(),
      modelField("companyName", &ExCompanyModel::companyName).mapped(),
  };
  return kTable;
}

const ModelFieldTable& ExpressCompany::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("companyId", &ExpressCompany::companyId).mapped(),
      modelField("companyName", &ExpressCompany::companyName).mapped(),
  };
  return kTable;
}

}  // namespace nuvrel
