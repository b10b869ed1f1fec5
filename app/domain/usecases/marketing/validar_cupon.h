#pragma once

namespace korvel::domain {

struct Cupon;

// The checks a coupon's code, value and stock pass before it is stored; throws InvalidArgumentError.
// A code made only of blanks counts as empty: it could never be found by a trimmed lookup.
void validarCamposCupon(const Cupon& cupon);

} // namespace korvel::domain
