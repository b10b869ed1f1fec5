/*
 * Maps tables, dining areas and sections of the floor plan between domain objects and rows. The
 * three types work alike and share no state: fromEntity and bindTo lead to the store, readFrom and
 * toEntity lead back. Two orders meet here. The brace lists follow the field order of the type
 * being built, while statement positions follow the column list of that type's table(), so moving
 * a struct field affects the first and moving a column affects the second.
 */
#include "app/data/models/local/mesa_cache.h"

#include "app/data/models/local/embedded_json.h"
#include "app/platform/local_store/fast_hash.h"

namespace korvel::data {

using platform::ColumnKind;

namespace {

// The enumeration member at a stored position; anything else reads as the first member.
template <class Enum>
Enum memberAt(const std::optional<std::int64_t>& position, int count) {
    // The first test keeps an empty optional from being dereferenced. With count = 3, a stored 2
    // is cast to the member of value 2, while 3, -1 and a missing value give the member of value
    // 0. The check assumes members numbered from 0 without gaps.
    return position && *position >= 0 && *position < count ? static_cast<Enum>(*position) : static_cast<Enum>(0);
}

} // namespace

std::int64_t MesaCache::isarId() const {
    return platform::fastHash(id);
}

// Values are matched by position to the fields of MesaCache. posX, posY, ancho and alto are
// neighbours of the same type, so swapping two of them would still compile and would distort the
// plan.
MesaCache MesaCache::fromEntity(const domain::Mesa& mesa) {
    return {mesa.id,    mesa.nombre, mesa.idArea,  mesa.posX,  mesa.posY,
            mesa.ancho, mesa.alto,   mesa.estatus, mesa.forma, mesa.activa};
}

// Here the positions are those of domain::Mesa, so a field inserted in that type shifts the values
// after it.
domain::Mesa MesaCache::toEntity() const {
    return {id, nombre, idArea, posX, posY, ancho, alto, estatus, forma, activa};
}

const platform::LocalTable& MesaCache::table() {
    // Column order differs from the struct: alto comes before ancho here, and activa, the last
    // field, is column 0.
    static const platform::LocalTable table{"MesaCache",
                                            "id",
                                            {{"activa", ColumnKind::integer},
                                             {"alto", ColumnKind::real},
                                             {"ancho", ColumnKind::real},
                                             {"estatus", ColumnKind::integer},
                                             {"forma", ColumnKind::integer},
                                             {"id", ColumnKind::text},
                                             {"idArea", ColumnKind::text},
                                             {"nombre", ColumnKind::text},
                                             {"posX", ColumnKind::real},
                                             {"posY", ColumnKind::real}},
                                            {}};
    return table;
}

void MesaCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, activa);
    statement.bind(first + 1, alto);
    statement.bind(first + 2, ancho);
    // The enumerations are stored as their numeric values, so reordering their members would
    // change the meaning of rows already saved.
    statement.bind(first + 3, static_cast<std::int64_t>(estatus));
    statement.bind(first + 4, static_cast<std::int64_t>(forma));
    statement.bind(first + 5, id);
    statement.bind(first + 6, idArea);
    statement.bind(first + 7, nombre);
    statement.bind(first + 8, posX);
    statement.bind(first + 9, posY);
}

MesaCache MesaCache::readFrom(const platform::SqliteStatement& statement) {
    MesaCache row;
    row.activa = statement.boolean(0);
    row.alto = statement.real(1);
    row.ancho = statement.real(2);
    // The 3 is the number of accepted values and must grow with the enumeration; otherwise a table
    // saved with a fourth member would come back as the first one. The same holds for forma below.
    row.estatus = memberAt<domain::MesaEstatus>(statement.optionalInteger(3), 3);
    row.forma = memberAt<domain::MesaForma>(statement.optionalInteger(4), 3);
    row.id = statement.text(5);
    row.idArea = statement.optionalText(6);
    row.nombre = statement.text(7);
    row.posX = statement.real(8);
    row.posY = statement.real(9);
    return row;
}

// Hashes the area's id alone, so renaming or reordering an area keeps its number.
std::int64_t AreaMesaCache::isarId() const {
    return platform::fastHash(id);
}

AreaMesaCache AreaMesaCache::fromEntity(const domain::AreaMesa& area) {
    return {area.id, area.nombre, area.activa, area.orden};
}

// orden is 64 bits wide in the row and passes through comoEntero on its way to the entity.
domain::AreaMesa AreaMesaCache::toEntity() const {
    return {id, nombre, activa, embedded::comoEntero(orden)};
}

const platform::LocalTable& AreaMesaCache::table() {
    static const platform::LocalTable table{"AreaMesaCache",
                                            "id",
                                            {{"activa", ColumnKind::integer},
                                             {"id", ColumnKind::text},
                                             {"nombre", ColumnKind::text},
                                             {"orden", ColumnKind::integer}},
                                            {}};
    return table;
}

// With first = 1 the four values take positions 1 to 4, activa first and orden last.
void AreaMesaCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, activa);
    statement.bind(first + 1, id);
    statement.bind(first + 2, nombre);
    statement.bind(first + 3, orden);
}

AreaMesaCache AreaMesaCache::readFrom(const platform::SqliteStatement& statement) {
    // The list is in field order while the numbers are column positions, which is why activa,
    // column 0, stands third.
    return {statement.text(1), statement.text(2), statement.boolean(0), statement.integer(3)};
}

std::int64_t SeccionCache::isarId() const {
    return platform::fastHash(id);
}

// idArea comes before nombre here, the reverse of MesaCache, so the brace list of a table cannot
// be reused for a section.
SeccionCache SeccionCache::fromEntity(const domain::SeccionArea& seccion) {
    return {seccion.id,    seccion.idArea, seccion.nombre,   seccion.posX,     seccion.posY,
            seccion.ancho, seccion.alto,   seccion.colorHex, seccion.bloqueado};
}

domain::SeccionArea SeccionCache::toEntity() const {
    return {id, idArea, nombre, posX, posY, ancho, alto, colorHex, bloqueado};
}

const platform::LocalTable& SeccionCache::table() {
    // Nine columns at positions 0 to 8, starting with the two sizes; bindTo adds these positions
    // to first, and readFrom uses them as they are.
    static const platform::LocalTable table{"SeccionCache",
                                            "id",
                                            {{"alto", ColumnKind::real},
                                             {"ancho", ColumnKind::real},
                                             {"bloqueado", ColumnKind::integer},
                                             {"colorHex", ColumnKind::text},
                                             {"id", ColumnKind::text},
                                             {"idArea", ColumnKind::text},
                                             {"nombre", ColumnKind::text},
                                             {"posX", ColumnKind::real},
                                             {"posY", ColumnKind::real}},
                                            {}};
    return table;
}

void SeccionCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, alto);
    statement.bind(first + 1, ancho);
    statement.bind(first + 2, bloqueado);
    statement.bind(first + 3, colorHex);
    statement.bind(first + 4, id);
    statement.bind(first + 5, idArea);
    statement.bind(first + 6, nombre);
    statement.bind(first + 7, posX);
    statement.bind(first + 8, posY);
}

SeccionCache SeccionCache::readFrom(const platform::SqliteStatement& statement) {
    SeccionCache row;
    row.alto = statement.real(0);
    row.ancho = statement.real(1);
    row.bloqueado = statement.boolean(2);
    row.colorHex = statement.text(3);
    row.id = statement.text(4);
    // The area is optional in a section as it is in a table, so a row without one is read as
    // having none.
    row.idArea = statement.optionalText(5);
    row.nombre = statement.text(6);
    row.posX = statement.real(7);
    row.posY = statement.real(8);
    return row;
}

} // namespace korvel::data
