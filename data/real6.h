// The 6-byte real of the data file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

using Real6Bytes = std::array<std::uint8_t, 6>;
std::optional<Real6Bytes> encodeReal6(double x);
double decodeReal6(const Real6Bytes& bytes);
std::optional<double> roundToReal6(double x);
