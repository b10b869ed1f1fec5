/*
 * Converts a product between its domain entity, its row in the local SQLite table and a binary
 * form stored beside the columns. Going in, fromEntity fills the row and bindTo writes the
 * columns, with variants and groups as JSON text, plus the blob made by compacto. Coming out,
 * ProductoCacheSinDecodificar reads the columns and leaves the JSON for decodificar, while
 * ProductoCacheCompacta takes the blob that desdeCompacto turns into a row. Either row becomes an
 * entity through toEntity, which fills in absent values. Column order and binary field order are
 * repeated by hand in paired functions, so the pairs must change together.
 */
#include "app/data/models/local/producto_cache.h"

#include "app/core/json/json_fields.h"
#include "app/data/models/local/compact_row.h"
#include "app/data/models/local/embedded_json.h"
#include "app/platform/local_store/fast_hash.h"

#include <cmath>

namespace korvel::data {

using embedded::Json;
using platform::ColumnKind;

namespace {

using Opcion = OpcionPersonalizacionCache;
using Variante = ProductoVarianteCache;
using Grupo = GrupoPersonalizacionEmbedded;

// Shared by toJson and fromJson, so a field added here is both written and read. The binary form
// does not use these tuples: escribir and leer list the same fields again and need the same
// addition.
const auto kCamposOpcion = std::tuple{KORVEL_JSON_FIELD(Opcion, activo), KORVEL_JSON_FIELD(Opcion, idGrupo),
                                      KORVEL_JSON_FIELD(Opcion, idOpcion), KORVEL_JSON_FIELD(Opcion, nombreOpcion),
                                      KORVEL_JSON_FIELD(Opcion, precioExtra)};

const auto kCamposVariante =
    std::tuple{KORVEL_JSON_FIELD(Variante, activo),     KORVEL_JSON_FIELD(Variante, idProducto),
               KORVEL_JSON_FIELD(Variante, idVariante), KORVEL_JSON_FIELD(Variante, nombre),
               KORVEL_JSON_FIELD(Variante, precio),     KORVEL_JSON_FIELD(Variante, sku),
               KORVEL_JSON_FIELD(Variante, stock)};

// The group carries its options as a nested list, so one JSON object holds the whole group.
const auto kCamposGrupo = std::tuple{KORVEL_JSON_FIELD(Grupo, activo),
                                     KORVEL_JSON_FIELD(Grupo, etiquetaDistintiva),
                                     KORVEL_JSON_FIELD(Grupo, idGrupo),
                                     KORVEL_JSON_FIELD(Grupo, idNegocio),
                                     KORVEL_JSON_FIELD(Grupo, idOpcionCondicion),
                                     KORVEL_JSON_FIELD(Grupo, idVarianteCondicion),
                                     KORVEL_JSON_FIELD(Grupo, maxSeleccion),
                                     KORVEL_JSON_FIELD(Grupo, minSeleccion),
                                     KORVEL_JSON_FIELD(Grupo, nombreGrupo),
                                     KORVEL_JSON_FIELD(Grupo, opciones),
                                     KORVEL_JSON_FIELD(Grupo, permitirRepeticion)};

} // namespace

Json OpcionPersonalizacionCache::toJson() const {
    return core::json::writeFields(*this, kCamposOpcion);
}

OpcionPersonalizacionCache OpcionPersonalizacionCache::fromJson(const Json& object) {
    return core::json::readFields(object, kCamposOpcion);
}

Json ProductoVarianteCache::toJson() const {
    return core::json::writeFields(*this, kCamposVariante);
}

ProductoVarianteCache ProductoVarianteCache::fromJson(const Json& object) {
    return core::json::readFields(object, kCamposVariante);
}

Json GrupoPersonalizacionEmbedded::toJson() const {
    return core::json::writeFields(*this, kCamposGrupo);
}

GrupoPersonalizacionEmbedded GrupoPersonalizacionEmbedded::fromJson(const Json& object) {
    return core::json::readFields(object, kCamposGrupo);
}

// Filled by position, in the order the struct declares its fields. Three neighbours are texts, so
// swapping two of them would still compile and would store a name as an id.
OpcionPersonalizacionCache OpcionPersonalizacionCache::fromEntity(const domain::OpcionPersonalizacion& opcion) {
    return {opcion.disponible, opcion.idGrupo, opcion.id, opcion.nombre, opcion.precioAdicional};
}

// Positional as well, but in the entity's order: the option's own id comes before the group's, and
// availability goes last.
domain::OpcionPersonalizacion OpcionPersonalizacionCache::toEntity() const {
    return {idOpcion.value_or(QString()), idGrupo.value_or(QString()), nombreOpcion.value_or(QString()),
            precioExtra.value_or(0.0), activo.value_or(true)};
}

// Follows the declaration order of ProductoVarianteCache; reordering the struct's fields means
// reordering this list.
ProductoVarianteCache ProductoVarianteCache::fromEntity(const domain::ProductoVariante& variante) {
    return {variante.activo, variante.idProducto, variante.idVariante, variante.nombre,
            variante.precio, variante.sku,        variante.stock};
}

domain::ProductoVariante ProductoVarianteCache::toEntity() const {
    domain::ProductoVariante variante;
    variante.idVariante = idVariante.value_or(QString());
    variante.idProducto = idProducto.value_or(QString());
    variante.nombre = nombre.value_or(QString());
    variante.precio = precio.value_or(0.0);
    // The row keeps stock in 64 bits and the entity takes an int, hence the explicit narrowing.
    variante.stock = static_cast<int>(stock.value_or(0));
    // Passed on as an optional, so a variant without a sku stays without one instead of getting an
    // empty text.
    variante.sku = sku;
    variante.activo = activo.value_or(true);
    return variante;
}

GrupoPersonalizacionEmbedded GrupoPersonalizacionEmbedded::fromEntity(const domain::GrupoPersonalizacion& grupo) {
    GrupoPersonalizacionEmbedded embebido;
    embebido.activo = grupo.activo;
    embebido.etiquetaDistintiva = grupo.etiquetaDistintiva;
    embebido.idGrupo = grupo.id;
    embebido.idNegocio = grupo.idNegocio;
    embebido.idOpcionCondicion = grupo.idOpcionCondicion;
    embebido.idVarianteCondicion = grupo.idVarianteCondicion;
    embebido.maxSeleccion = grupo.maxSelecciones;
    embebido.minSeleccion = grupo.minSelecciones;
    embebido.nombreGrupo = grupo.nombre;
    // Creates the list even when the group has no options, so a row made from an entity holds an
    // empty list and not an absent one. toEntity gives no options in both cases.
    embebido.opciones.emplace();
    for (const auto& opcion : grupo.opciones) {
        embebido.opciones->push_back(OpcionPersonalizacionCache::fromEntity(opcion));
    }
    embebido.permitirRepeticion = grupo.permitirRepeticion;
    return embebido;
}

domain::GrupoPersonalizacion GrupoPersonalizacionEmbedded::toEntity() const {
    domain::GrupoPersonalizacion grupo;
    grupo.id = idGrupo.value_or(QString());
    grupo.idNegocio = idNegocio.value_or(QString());
    grupo.nombre = nombreGrupo.value_or(QString());
    // The label and the two conditions stay optional in the entity: an absent condition must
    // remain distinguishable from a condition on an empty id.
    grupo.etiquetaDistintiva = etiquetaDistintiva;
    grupo.idVarianteCondicion = idVarianteCondicion;
    grupo.idOpcionCondicion = idOpcionCondicion;
    grupo.minSelecciones = static_cast<int>(minSeleccion.value_or(0));
    // A group stored without limits gets 0 as minimum and 1 as maximum, which makes it an optional
    // single choice.
    grupo.maxSelecciones = static_cast<int>(maxSeleccion.value_or(1));
    grupo.permitirRepeticion = permitirRepeticion.value_or(false);
    grupo.activo = activo.value_or(true);
    // The row has no field for this value, so a group that had it set comes back with false after
    // a round trip.
    grupo.vincularCantidad = false;
    if (opciones) {
        grupo.opciones.reserve(opciones->size());
        for (const auto& opcion : *opciones) {
            grupo.opciones.push_back(opcion.toEntity());
        }
    }
    return grupo;
}

namespace {

// Turns the stored package text into entities. Absent or empty text means no packages and returns
// before the parser, which would throw on empty input.
std::vector<domain::ProductoPaquete> leerPaquetes(const std::optional<QString>& texto) {
    std::vector<domain::ProductoPaquete> paquetes;
    if (!texto || texto->isEmpty()) {
        return paquetes;
    }
    // One unreadable package empties the list: a partial list would sell at the wrong price.
    try {
        const Json lista = Json::parse(texto->toStdString());
        if (!lista.is_array()) {
            return {};
        }
        for (const Json& elemento : lista) {
            if (elemento.is_object()) {
                paquetes.push_back(domain::ProductoPaquete::fromJson(elemento));
            }
        }
    } catch (const std::exception&) {
        return {};
    }
    return paquetes;
}

} // namespace

ProductoCache ProductoCache::fromEntity(const domain::Producto& producto) {
    ProductoCache row;
    row.id = producto.id;
    row.idNegocio = producto.idNegocio;
    row.idCategoria = producto.idCategoria;
    row.nombre = producto.nombre;
    row.descripcion = producto.descripcion;
    row.precioBase = producto.precioBase;
    row.unidadMedida = producto.unidadMedida;
    row.enStock = producto.enStock;
    row.imagenUrl = producto.imagenUrl;
    row.sku = producto.sku;
    row.activo = producto.activo;
    row.controlarStock = producto.controlarStock;
    row.publicadoB2c = producto.publicadoB2c;
    row.tipoProducto = producto.tipoProducto;
    row.modalidadServicio = producto.modalidadServicio;
    // Copied by range because each day is converted to the 64-bit integer the row uses. This also
    // replaces the seven default days, so a product with no days is stored with none.
    row.diasDisponible.assign(producto.diasDisponible.begin(), producto.diasDisponible.end());
    row.horaDisponibleInicio = producto.horaDisponibleInicio;
    row.horaDisponibleFin = producto.horaDisponibleFin;
    for (const auto& variante : producto.variantes) {
        // The filter applies to variants only; groups are stored whether active or not. A product
        // with three variants, one of them inactive, gives a row with two.
        if (variante.activo) {
            row.variantes.push_back(ProductoVarianteCache::fromEntity(variante));
        }
    }
    for (const auto& grupo : producto.gruposPersonalizacion) {
        row.gruposPersonalizacion.push_back(GrupoPersonalizacionEmbedded::fromEntity(grupo));
    }
    // Without packages the column stays absent instead of holding an empty array, and leerPaquetes
    // then returns at its first check.
    if (!producto.paquetesCantidad.empty()) {
        Json lista = Json::array();
        for (const auto& paquete : producto.paquetesCantidad) {
            lista.push_back(paquete.toJson());
        }
        row.paquetesCantidadJson = embedded::dump(lista);
    }
    return row;
}

namespace {

// Copies or moves each text, as the row is kept or let go.
template <class Fila>
domain::Producto entidadDe(Fila&& fila) {
    // Called with a const row, the forwards below yield const references and the texts are copied;
    // called with an expiring row, they are moved. Each forward gives up just the member it names,
    // so the row can be used again on the next line as long as no member is read twice.
    domain::Producto producto;
    producto.id = std::forward<Fila>(fila).id;
    producto.idNegocio = std::forward<Fila>(fila).idNegocio;
    producto.idCategoria = std::forward<Fila>(fila).idCategoria;
    producto.nombre = std::forward<Fila>(fila).nombre;
    producto.descripcion = std::forward<Fila>(fila).descripcion;
    producto.precioBase = fila.precioBase;
    producto.unidadMedida = std::forward<Fila>(fila).unidadMedida;
    producto.enStock = fila.enStock;
    producto.imagenUrl = std::forward<Fila>(fila).imagenUrl;
    producto.sku = std::forward<Fila>(fila).sku;
    producto.activo = fila.activo;
    producto.controlarStock = fila.controlarStock;
    producto.publicadoB2c = fila.publicadoB2c;
    producto.tipoProducto = std::forward<Fila>(fila).tipoProducto;
    producto.modalidadServicio = std::forward<Fila>(fila).modalidadServicio;
    producto.diasDisponible.assign(fila.diasDisponible.begin(), fila.diasDisponible.end());
    producto.horaDisponibleInicio = std::forward<Fila>(fila).horaDisponibleInicio;
    producto.horaDisponibleFin = std::forward<Fila>(fila).horaDisponibleFin;
    producto.variantes.reserve(fila.variantes.size());
    // Variants and groups are visited through const references, so their own texts are copied even
    // when the row is expiring.
    for (const auto& variante : fila.variantes) {
        auto entidad = variante.toEntity();
        // Checked again on reading because a row's JSON may hold inactive variants even though
        // fromEntity leaves them out. A variant with no stored flag becomes active in toEntity and
        // is kept. The space reserved above is therefore an upper limit.
        if (entidad.activo) {
            producto.variantes.push_back(std::move(entidad));
        }
    }
    producto.gruposPersonalizacion.reserve(fila.gruposPersonalizacion.size());
    for (const auto& grupo : fila.gruposPersonalizacion) {
        producto.gruposPersonalizacion.push_back(grupo.toEntity());
    }
    producto.paquetesCantidad = leerPaquetes(fila.paquetesCantidadJson);
    return producto;
}

} // namespace

domain::Producto ProductoCache::toEntity() const& {
    return entidadDe(*this);
}

domain::Producto ProductoCache::toEntity() && {
    // Inside the method the row is a named object, so without std::move the template would pick
    // the copying form.
    return entidadDe(std::move(*this));
}

namespace {

// The first byte of the binary form; a row whose form starts otherwise is read from its columns.
constexpr std::uint8_t kFormaCompacta = 1;

// Embedded reals are kept as JSON keeps them: a value that is not finite is absent.
std::optional<double> realEmbebido(const std::optional<double>& valor) {
    // NaN and infinity become absent, since JSON has no number for them. The row then holds the
    // same value whether it is read from the blob or from the JSON columns; 2.5 passes unchanged.
    return valor && std::isfinite(*valor) ? valor : std::nullopt;
}

// Fields go out with no names or tags, so position alone identifies them. The matching leer has to
// take the same fields in the same order and with the same types.
void escribir(compact::Writer& w, const OpcionPersonalizacionCache& o) {
    w.optional(o.activo);
    w.optional(o.idGrupo);
    w.optional(o.idOpcion);
    w.optional(o.nombreOpcion);
    w.optional(realEmbebido(o.precioExtra));
}

void leer(compact::Reader& r, OpcionPersonalizacionCache& o) {
    o.activo = r.optional<bool>();
    o.idGrupo = r.optional<QString>();
    o.idOpcion = r.optional<QString>();
    o.nombreOpcion = r.optional<QString>();
    o.precioExtra = r.optional<double>();
}

void escribir(compact::Writer& w, const ProductoVarianteCache& v) {
    w.optional(v.activo);
    w.optional(v.idProducto);
    w.optional(v.idVariante);
    w.optional(v.nombre);
    w.optional(realEmbebido(v.precio));
    w.optional(v.sku);
    w.optional(v.stock);
}

void leer(compact::Reader& r, ProductoVarianteCache& v) {
    v.activo = r.optional<bool>();
    v.idProducto = r.optional<QString>();
    v.idVariante = r.optional<QString>();
    v.nombre = r.optional<QString>();
    v.precio = r.optional<double>();
    v.sku = r.optional<QString>();
    v.stock = r.optional<std::int64_t>();
}

// Declared before the list templates because an unqualified call in a template finds functions of
// an unnamed namespace only if they are declared ahead of it; argument-dependent lookup does not
// reach them. The bodies come later since they use those templates for the options.
void escribir(compact::Writer& w, const GrupoPersonalizacionEmbedded& g);
void leer(compact::Reader& r, GrupoPersonalizacionEmbedded& g);

template <class T>
void escribirLista(compact::Writer& w, const std::vector<T>& lista) {
    w.count(lista.size());
    for (const T& elemento : lista) {
        escribir(w, elemento);
    }
}

template <class T>
std::vector<T> leerLista(compact::Reader& r) {
    // Creates all the elements first and fills them in place. Nothing is checked here: a failed
    // read is caught by desdeCompacto once the whole row has been read.
    std::vector<T> lista(r.elements());
    for (T& elemento : lista) {
        leer(r, elemento);
    }
    return lista;
}

void escribir(compact::Writer& w, const GrupoPersonalizacionEmbedded& g) {
    w.optional(g.activo);
    w.optional(g.etiquetaDistintiva);
    w.optional(g.idGrupo);
    w.optional(g.idNegocio);
    w.optional(g.idOpcionCondicion);
    w.optional(g.idVarianteCondicion);
    w.optional(g.maxSeleccion);
    w.optional(g.minSeleccion);
    w.optional(g.nombreGrupo);
    // The flag keeps an absent list apart from an empty one. A group with two options writes the
    // flag as true, a count of 2, five fields for each option and then permitirRepeticion; with no
    // list, permitirRepeticion follows the flag directly.
    w.flag(g.opciones.has_value());
    if (g.opciones) {
        escribirLista(w, *g.opciones);
    }
    w.optional(g.permitirRepeticion);
}

void leer(compact::Reader& r, GrupoPersonalizacionEmbedded& g) {
    g.activo = r.optional<bool>();
    g.etiquetaDistintiva = r.optional<QString>();
    g.idGrupo = r.optional<QString>();
    g.idNegocio = r.optional<QString>();
    g.idOpcionCondicion = r.optional<QString>();
    g.idVarianteCondicion = r.optional<QString>();
    g.maxSeleccion = r.optional<std::int64_t>();
    g.minSeleccion = r.optional<std::int64_t>();
    g.nombreGrupo = r.optional<QString>();
    // With a false flag, opciones keeps the absent state the group was created with.
    if (r.flag()) {
        g.opciones = leerLista<OpcionPersonalizacionCache>(r);
    }
    g.permitirRepeticion = r.optional<bool>();
}

} // namespace

// Writes the fields in the order desdeCompacto reads them. Adding, removing or moving a field
// needs a new value in kFormaCompacta, because blobs already stored would otherwise pass the
// first-byte check and be read with the wrong layout.
QByteArray ProductoCache::compacto() const {
    compact::Writer w(1024);
    w.byte(kFormaCompacta);
    w.text(id);
    w.text(idNegocio);
    w.optional(idCategoria);
    w.text(nombre);
    w.optional(descripcion);
    // Reals of the row itself are written as they are; realEmbebido is only for those inside
    // variants and options, whose columns hold JSON.
    w.real(precioBase);
    w.text(unidadMedida);
    w.real(enStock);
    w.optional(imagenUrl);
    w.optional(sku);
    w.flag(activo);
    w.flag(controlarStock);
    w.flag(publicadoB2c);
    w.text(tipoProducto);
    w.optional(modalidadServicio);
    // The length goes before the days so the reader knows where they end: the default week is
    // written as 7 followed by 1 to 7.
    w.count(diasDisponible.size());
    for (const std::int64_t dia : diasDisponible) {
        w.integer(dia);
    }
    w.text(horaDisponibleInicio);
    w.text(horaDisponibleFin);
    escribirLista(w, variantes);
    escribirLista(w, gruposPersonalizacion);
    // Packages stay as JSON text in this form too, so they are parsed in toEntity and not when the
    // blob is read.
    w.optional(paquetesCantidadJson);
    return w.take();
}

std::optional<ProductoCache> ProductoCache::desdeCompacto(std::string_view bytes) {
    compact::Reader r(bytes);
    // The form is checked before anything else, because the bytes that follow have a meaning only
    // under the layout this value marks.
    if (r.byte() != kFormaCompacta || !r.ok()) {
        return std::nullopt;
    }
    ProductoCache row;
    row.id = r.text();
    row.idNegocio = r.text();
    row.idCategoria = r.optional<QString>();
    row.nombre = r.text();
    row.descripcion = r.optional<QString>();
    row.precioBase = r.real();
    row.unidadMedida = r.text();
    row.enStock = r.real();
    row.imagenUrl = r.optional<QString>();
    row.sku = r.optional<QString>();
    row.activo = r.flag();
    row.controlarStock = r.flag();
    row.publicadoB2c = r.flag();
    row.tipoProducto = r.text();
    row.modalidadServicio = r.optional<QString>();
    // A new row starts with seven days, so the list is resized to the stored length before it is
    // filled. With three stored days it shrinks to three and all are overwritten; with none it
    // ends empty.
    row.diasDisponible.resize(r.elements());
    for (std::int64_t& dia : row.diasDisponible) {
        dia = r.integer();
    }
    row.horaDisponibleInicio = r.text();
    row.horaDisponibleFin = r.text();
    row.variantes = leerLista<ProductoVarianteCache>(r);
    row.gruposPersonalizacion = leerLista<GrupoPersonalizacionEmbedded>(r);
    row.paquetesCantidadJson = r.optional<QString>();
    // The reads above go on without checks, so the row counts only if none failed and no bytes
    // remain. A cut blob or one with extra bytes gives nullopt, not a half-filled row.
    if (!r.ok() || !r.atEnd()) {
        return std::nullopt;
    }
    return row;
}

std::int64_t ProductoCache::isarId() const {
    return platform::fastHash(id);
}

const platform::LocalTable& ProductoCache::table() {
    // Built once, on the first call. The position of each column is a contract: bindTo adds it to
    // its first index and the columns reader uses it as the result index, so a column inserted in
    // the middle shifts the numbers in both.
    static const platform::LocalTable table{"ProductoCache",
                                            "id",
                                            {{"activo", ColumnKind::integer},
                                             {"controlarStock", ColumnKind::integer},
                                             {"descripcion", ColumnKind::text},
                                             {"diasDisponible", ColumnKind::text},
                                             {"enStock", ColumnKind::real},
                                             {"gruposPersonalizacion", ColumnKind::text},
                                             {"horaDisponibleFin", ColumnKind::text},
                                             {"horaDisponibleInicio", ColumnKind::text},
                                             {"id", ColumnKind::text},
                                             {"idCategoria", ColumnKind::text},
                                             {"idNegocio", ColumnKind::text},
                                             {"imagenUrl", ColumnKind::text},
                                             {"modalidadServicio", ColumnKind::text},
                                             {"nombre", ColumnKind::text},
                                             {"paquetesCantidadJson", ColumnKind::text},
                                             {"precioBase", ColumnKind::real},
                                             {"publicadoB2c", ColumnKind::integer},
                                             {"sku", ColumnKind::text},
                                             {"tipoProducto", ColumnKind::text},
                                             {"unidadMedida", ColumnKind::text},
                                             {"variantes", ColumnKind::text},
                                             {"compacto", ColumnKind::blob}},
                                            {}};
    return table;
}

// Offsets follow the column list in table(). If first is 1, activo goes to parameter 1, id to 9
// and the blob to 22.
void ProductoCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, activo);
    statement.bind(first + 1, controlarStock);
    statement.bind(first + 2, descripcion);
    statement.bind(first + 3, embedded::integerList(diasDisponible));
    statement.bind(first + 4, enStock);
    statement.bind(first + 5, embedded::encodeList(gruposPersonalizacion));
    statement.bind(first + 6, horaDisponibleFin);
    statement.bind(first + 7, horaDisponibleInicio);
    statement.bind(first + 8, id);
    statement.bind(first + 9, idCategoria);
    statement.bind(first + 10, idNegocio);
    statement.bind(first + 11, imagenUrl);
    statement.bind(first + 12, modalidadServicio);
    statement.bind(first + 13, nombre);
    statement.bind(first + 14, paquetesCantidadJson);
    statement.bind(first + 15, precioBase);
    statement.bind(first + 16, publicadoB2c);
    statement.bind(first + 17, sku);
    statement.bind(first + 18, tipoProducto);
    statement.bind(first + 19, unidadMedida);
    statement.bind(first + 20, embedded::encodeList(variantes));
    // The blob is built from the same row as the columns, so both describe the same product. An
    // update that touched only the columns would leave old values in the blob.
    statement.bindBlob(first + 21, compacto());
}

ProductoCache ProductoCache::readFrom(const platform::SqliteStatement& statement) {
    // Reads and decodes in one step, for callers that want a complete row at once.
    return ProductoCacheSinDecodificar::readFrom(statement).decodificar();
}

ProductoCacheSinDecodificar ProductoCacheSinDecodificar::readFrom(const platform::SqliteStatement& statement) {
    ProductoCacheSinDecodificar leida;
    ProductoCache& row = leida.fila;
    row.activo = statement.boolean(0);
    row.controlarStock = statement.boolean(1);
    row.descripcion = statement.optionalText(2);
    // The short list of days is decoded here; only variants and groups wait as text. Column 21,
    // the blob, is not read on this route.
    row.diasDisponible = embedded::readIntegerList(statement.text(3));
    row.enStock = statement.real(4);
    leida.gruposJson = statement.text(5);
    row.horaDisponibleFin = statement.text(6);
    row.horaDisponibleInicio = statement.text(7);
    row.id = statement.text(8);
    row.idCategoria = statement.optionalText(9);
    row.idNegocio = statement.text(10);
    row.imagenUrl = statement.optionalText(11);
    row.modalidadServicio = statement.optionalText(12);
    row.nombre = statement.text(13);
    row.paquetesCantidadJson = statement.optionalText(14);
    row.precioBase = statement.real(15);
    row.publicadoB2c = statement.boolean(16);
    row.sku = statement.optionalText(17);
    row.tipoProducto = statement.text(18);
    row.unidadMedida = statement.text(19);
    leida.variantesJson = statement.text(20);
    return leida;
}

ProductoCache ProductoCacheSinDecodificar::decodificar() const {
    // Works on a copy and uses only this object's members, so it leaves the texts in place and
    // needs no statement. Until it runs, the row in fila has empty variants and groups.
    ProductoCache row = fila;
    row.gruposPersonalizacion = embedded::decodeList<GrupoPersonalizacionEmbedded>(gruposJson);
    row.variantes = embedded::decodeList<ProductoVarianteCache>(variantesJson);
    return row;
}

ProductoCacheCompacta ProductoCacheCompacta::readFrom(const platform::SqliteStatement& statement) {
    // The indexes belong to the two columns of columnas(), not to the full table. Both views are
    // copied into the result, which therefore stays valid after the statement moves on.
    const std::string_view nombre = statement.bytes(0);
    const std::string_view compacto = statement.bytes(1);
    return {std::string(nombre), QByteArray(compacto.data(), static_cast<qsizetype>(compacto.size()))};
}

} // namespace korvel::data
