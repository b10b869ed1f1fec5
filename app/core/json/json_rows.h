#pragma once

#include "app/core/json/json.h"

#include <functional>
#include <string_view>

// The lean reader beside the document reader: a list of rows read one row at a time, each handed over as
// soon as its closing bracket is read, so a large answer (10,000 ledger entries) is never held as one
// document with every row in it; only the row being read is.
namespace korvel::core::json {

// Hands every element of the list that `text` holds to `row`, in order, and gives how many there were.
// A text that is not a list (a map, a scalar, nothing but blanks) hands over nothing and gives -1, so the
// caller reads it as a document. A text that does not parse throws Json::parse_error, as Json::parse does;
// rows handed over before the fault stay handed over.
long long forEachRow(std::string_view text, const std::function<void(Json&& row)>& row);

} // namespace korvel::core::json
