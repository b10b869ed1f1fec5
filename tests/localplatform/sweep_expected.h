#pragma once

#include <map>
#include <string>

namespace korvel::test {

// The access table of docs/access-table.md: per table or view four cells (read, insert, update, delete), per
// procedure one (call), for each caller in the order anon, otro, terminal, cocinero, repartidor, mesero, cajero,
// admin, erp, dueña. y: done (with rows); 0: done on no row; -: refused by the access rules; e: refused by the
// data or the arguments after the rules let it through.
const std::map<std::string, std::string>& sweepExpected();

} // namespace korvel::test
