// The unit of a billing period and of an introductory offer, with its member names ("Day", ...).
#pragma once

#include <cstdint>

#include "core/util/enum_names.h"

namespace kavrik::payments {

enum class UnitOfTimeTypes : std::int32_t { Day = 0, Week = 1, Month = 2, Year = 3 };
inline constexpr auto kUnitOfTimeTypesNames =
    core::MakeEnumTable<UnitOfTimeTypes>({{UnitOfTimeTypes::Day, "Day"},
                                          {UnitOfTimeTypes::Week, "Week"},
                                          {UnitOfTimeTypes::Month, "Month"},
                                          {UnitOfTimeTypes::Year, "Year"}});
constexpr const auto& EnumNamesOf(UnitOfTimeTypes) { return kUnitOfTimeTypesNames; }

}  // namespace kavrik::payments
