#include "core/vector_units.h"

#include <array>
#include <utility>

namespace gux {

namespace {

using Unit = std::pair<int, std::string_view>;

constexpr std::array<Unit, 38> kInputUnits{{
    {4, "m/km"},         {5, "%"},           {6, "%"},           {7, "%"},
    {8, "degrees/km"},   {9, "fraction"},    {10, "m"},          {27, "kg"},
    {28, "kg"},          {29, "metric hp"},  {30, "metric hp"},  {31, "km/h"},
    {33, "m2"},          {34, "rpm"},        {40, "count"},      {42, "fraction"},
    {43, "count"},       {52, "km/year"},    {53, "h/year"},     {54, "fraction"},
    {55, "years"},       {57, "km"},         {58, "count"},      {63, "currency"},
    {64, "currency"},    {65, "currency"},   {66, "currency"},   {67, "currency/h"},
    {68, "currency/h"},  {69, "currency/h"}, {70, "currency/h"}, {71, "%/year"},
    {72, "currency/km"}, {77, "counts"},     {80, "per count"},  {81, "per 1000 vkm"},
    {96, "metric hp"},   {103, "km/h"},
}};

// Results 2 to 70 in order.
constexpr std::array<std::string_view, 69> kResultUnits{{
    "fuel units/1000 vkm",       // R(2)
    "lubricant units/1000 vkm",  // R(3)
    "tires/1000 vkm",            // R(4)
    "vehicle-hours/1000 vkm",    // R(5)
    "passenger-hours/1000 vkm",  // R(6)
    "vehicle-hours/1000 vkm",    // R(7)
    "hours/1000 vkm",            // R(8)
    "% of new price/1000 vkm",   // R(9)
    "% of new price/1000 vkm",   // R(10)
    "% of new price/1000 vkm",   // R(11)
    "km/h",                      // R(12)
    "currency/1000 vkm",         // R(13)
    "currency/1000 vkm",         // R(14)
    "currency/1000 vkm",         // R(15)
    "currency/1000 vkm",         // R(16)
    "currency/1000 vkm",         // R(17)
    "currency/1000 vkm",         // R(18)
    "currency/1000 vkm",         // R(19)
    "currency/1000 vkm",         // R(20)
    "currency/1000 vkm",         // R(21)
    "currency/1000 vkm",         // R(22)
    "currency/1000 vkm",         // R(23)
    "currency/1000 vkm",         // R(24)
    "%",                         // R(25)
    "%",
    "%",
    "%",
    "%",
    "%",
    "%",
    "%",
    "%",
    "%",
    "%",
    "%",  // R(26) to R(36)
    "km/h",
    "km/h",
    "km/h",
    "km/h",
    "km/h",
    "km/h",
    "km/h",
    "km/h",
    "km/h",  // R(37) to R(45)
    "N",
    "N",
    "N",
    "N",
    "N",
    "N",
    "N",                // R(46) to R(52)
    "",                 // R(53)
    "kg/m3",            // R(54)
    "kg",               // R(55)
    "",                 // R(56)
    "m",                // R(57)
    "metric hp",        // R(58)
    "metric hp",        // R(59)
    "fuel-rate units",  // R(60)
    "fuel-rate units",  // R(61)
    "fuel-rate units",  // R(62)
    "N2",               // R(63)
    "N",                // R(64)
    "",                 // R(65)
    "count",            // R(66)
    "",                 // R(67)
    "tires/1000 vkm",   // R(68)
    "km/year",          // R(69)
    "years",            // R(70)
}};

}  // namespace

std::string_view input_unit(int i) {
  for (const auto& [index, unit] : kInputUnits) {
    if (index == i) return unit;
  }
  return {};
}

std::string_view result_unit(int i) {
  if (i < 2 || i > 70) return {};
  return kResultUnits[size_t(i - 2)];
}

}  // namespace gux
