/*
 * Mediates between a product form's widgets and its plain state value: edits are forwarded to the
 * state, and one of two signals tells the views what kind of change happened. Typing sends
 * `textoEditado` and only when a value differs, while structural edits send `changed`. Saving runs
 * in stages: validation, the business and barcode checks, an optional upload and the repository
 * write, the last two handed to a thread pool. One shared promise travels through those stages,
 * and each exit must finish it exactly once. The status and error message are set before `changed`
 * goes out, so a listener reads the new stage.
 */
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/core/errors/korvel_exception.h"
#include "app/presentation/providers/catalogo/producto_form_validadores.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QThreadPool>
#include <QUuid>

namespace korvel::ui {

namespace {

// The part of the name after its last ".", lower-cased, each character outside a..z written as "jpg".
QString extensionDe(const QString& archivo) {
    const QString nombre = QFileInfo(archivo).fileName();
    const qsizetype punto = nombre.lastIndexOf(QLatin1Char('.'));
    // A name without a dot is used whole, and the folder part is already gone, so a dot in a
    // folder name is not mistaken for the extension's: "/a.b/foto.PNG" gives "png".
    const QString crudo = (punto < 0 ? nombre : nombre.mid(punto + 1)).toLower();
    QString ext;
    for (const QChar c : crudo) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            ext += c;
        } else {
            ext += QStringLiteral("jpg");
        }
    }
    return ext;
}

} // namespace

ProductoFormProvider::ProductoFormProvider(Dependencias dependencias, QObject* parent)
    : QObject(parent), _deps(std::move(dependencias)) {
    // `generarCodigo` calls the clock without checking it, so an empty one is filled here. This
    // default has millisecond resolution: 1700000000123 ms becomes 1700000000123000 µs, always
    // ending in three zeros.
    if (!_deps.reloj) {
        _deps.reloj = [] { return QDateTime::currentMSecsSinceEpoch() * 1000; };
    }
}

QThreadPool* ProductoFormProvider::pool() const {
    return _deps.pool != nullptr ? _deps.pool : hilosDeLaAplicacion();
}

// A picked file counts before it is uploaded, and a stored URL that is present but empty counts as
// no picture.
bool ProductoFormProvider::tieneImagen() const {
    return _imagenSeleccionada.has_value() || (_estado.imagenUrl && !_estado.imagenUrl->isEmpty());
}

// Runs the change before returning, which is why callers can capture their parameters by
// reference. The signal follows the change, so slots read the finished state, and it is sent even
// if the change altered nothing.
void ProductoFormProvider::cambiar(const std::function<void()>& cambio) {
    cambio();
    emit changed();
}

void ProductoFormProvider::initNuevo(const QString& idNegocio, const QString& tipoProducto) {
    _estado.initNuevo(idNegocio, tipoProducto);
}

// Sends `changed`, unlike `initNuevo`, so views already connected redraw with the loaded texts.
void ProductoFormProvider::loadProducto(const domain::Producto& producto) {
    cambiar([&] { _estado.loadProducto(producto); });
}

void ProductoFormProvider::setNombre(const QString& texto) {
    // The message is dropped even when the text is the same, and without a signal; the field that
    // calls this has to refresh its own error display.
    _errores.remove(kCampoNombre);
    if (_estado.nombre != texto) {
        _estado.nombre = texto;
        emit textoEditado();
    }
}

void ProductoFormProvider::setDescripcion(const QString& texto) {
    if (_estado.descripcion != texto) {
        _estado.descripcion = texto;
        emit textoEditado();
    }
}

// Edits one text of a price row; an index outside the rows is ignored. The reference into the
// vector is used only within this call, since adding or removing rows can invalidate it.
void ProductoFormProvider::setTextoFila(int indice, CampoFila campo, const QString& texto) {
    auto& filas = _estado.filas();
    if (indice < 0 || indice >= static_cast<int>(filas.size())) {
        return;
    }
    auto& fila = filas[static_cast<std::size_t>(indice)];
    // The copy taken before the write lets a single comparison after the switch decide whether
    // anything changed, whichever field was edited.
    const VarianteDraft antes = fila;
    switch (campo) {
    case CampoFila::nombre:
        fila.nombre = texto;
        _errores.remove(claveNombreFila(fila.id));
        break;
    case CampoFila::precio:
        fila.precio = texto;
        _errores.remove(clavePrecio(fila.id));
        break;
    // Stock and code have no message key in this class, so there is nothing to clear for them
    // here.
    case CampoFila::stock:
        fila.stock = texto;
        break;
    case CampoFila::sku:
        fila.sku = texto;
        break;
    }
    if (fila.nombre != antes.nombre || fila.precio != antes.precio || fila.stock != antes.stock ||
        fila.sku != antes.sku) {
        emit textoEditado();
    }
}

// Works like `setTextoFila`, with messages keyed by the package id rather than its position, so
// they stay with their package when another one is removed.
void ProductoFormProvider::setTextoPaquete(int indice, CampoPaquete campo, const QString& texto) {
    auto& paquetes = _estado.paquetes();
    if (indice < 0 || indice >= static_cast<int>(paquetes.size())) {
        return;
    }
    auto& p = paquetes[static_cast<std::size_t>(indice)];
    const ProductoPaqueteDraft antes = p;
    switch (campo) {
    case CampoPaquete::nombre:
        p.nombre = texto;
        _errores.remove(claveNombrePaquete(p.id));
        break;
    case CampoPaquete::cantidad:
        p.cantidad = texto;
        _errores.remove(claveCantidadPaquete(p.id));
        break;
    case CampoPaquete::precio:
        p.precio = texto;
        break;
    }
    if (p.nombre != antes.nombre || p.cantidad != antes.cantidad || p.precio != antes.precio) {
        emit textoEditado();
    }
}

void ProductoFormProvider::setPrecioPaqueteVariante(int indice, const QString& idFila, const QString& texto) {
    auto& paquetes = _estado.paquetes();
    if (indice >= 0 && indice < static_cast<int>(paquetes.size())) {
        auto& precios = paquetes[static_cast<std::size_t>(indice)].preciosPorVariante;
        // `value` returns an empty text for a missing key, so the `contains` test is needed to
        // tell "no entry" from "empty entry". With no entry, typing "" stores one and signals; a
        // second "" does neither.
        if (precios.value(idFila) != texto || !precios.contains(idFila)) {
            precios.insert(idFila, texto);
            emit textoEditado();
        }
    }
}

void ProductoFormProvider::setCategoria(const std::optional<QString>& idCategoria, bool conCatalogo) {
    // The state gets a null list when the caller does not want the catalogue applied or when the
    // catalogue object is gone, which the `QPointer` reports as null.
    const std::vector<domain::Categoria>* categorias =
        conCatalogo && _deps.catalogo ? &_deps.catalogo->categorias() : nullptr;
    cambiar([&] { _estado.setCategoria(idCategoria, categorias); });
}

// Where the state method returns a bool, as here, `changed` is sent only on true, so a call that
// had no effect causes no redraw.
void ProductoFormProvider::setTipoProducto(const QString& tipo) {
    if (_estado.setTipoProducto(tipo)) {
        emit changed();
    }
}

void ProductoFormProvider::setUnidadMedida(const QString& unidad) {
    cambiar([&] { _estado.setUnidadMedida(unidad); });
}

void ProductoFormProvider::toggleActivo(bool valor) {
    cambiar([&] { _estado.activo = valor; });
}

void ProductoFormProvider::toggleLlevarStock(bool valor) {
    cambiar([&] { _estado.llevarStock = valor; });
}

void ProductoFormProvider::toggleLlevarCodBarras(bool valor) {
    cambiar([&] { _estado.llevarCodBarras = valor; });
}

// Sets a code that did not come from typing, so it sends `changed` to make the field show it;
// typed codes go through `setTextoFila`.
void ProductoFormProvider::setSku(int indice, const QString& codigo) {
    if (_estado.setSku(indice, codigo)) {
        emit changed();
    }
}

void ProductoFormProvider::generarCodigo(int indice) {
    if (_estado.generarCodigo(indice, _deps.reloj())) {
        emit changed();
    }
}

void ProductoFormProvider::agregarPrecio() {
    cambiar([&] { _estado.agregarPrecio(); });
}

void ProductoFormProvider::eliminarPrecio(int indice) {
    if (_estado.eliminarPrecio(indice)) {
        emit changed();
    }
}

void ProductoFormProvider::agregarPaquete(int cantidad, const QString& nombre) {
    cambiar([&] { _estado.agregarPaquete(cantidad, nombre); });
}

void ProductoFormProvider::eliminarPaquete(int indice) {
    if (_estado.eliminarPaquete(indice)) {
        emit changed();
    }
}

void ProductoFormProvider::toggleGrupo(const QString& idGrupo,
                                       const std::optional<domain::GrupoPersonalizacion>& grupo) {
    cambiar([&] { _estado.toggleGrupo(idGrupo, grupo); });
}

void ProductoFormProvider::setCondicionGrupo(const QString& idGrupo, const std::optional<QString>& idOpcion,
                                             const std::optional<QString>& idVariante) {
    cambiar([&] { _estado.setCondicionGrupo(idGrupo, idOpcion, idVariante); });
}

void ProductoFormProvider::moverGrupo(int desde, int hasta) {
    if (_estado.moverGrupo(desde, hasta)) {
        emit changed();
    }
}

void ProductoFormProvider::moverGrupoVisible(const std::vector<QString>& visibles, int desde, int hasta) {
    if (_estado.moverGrupoVisible(visibles, desde, hasta)) {
        emit changed();
    }
}

void ProductoFormProvider::replaceAssignedGrupoId(const QString& idAnterior,
                                                  const domain::GrupoPersonalizacion& grupo) {
    if (_estado.replaceAssignedGrupoId(idAnterior, grupo)) {
        emit changed();
    }
}

// Sends neither signal; a caller that needs the views to follow must refresh them itself.
void ProductoFormProvider::sincronizarGruposCatalogo(const std::vector<domain::GrupoPersonalizacion>& grupos) {
    _estado.sincronizarGruposCatalogo(grupos);
}

// Returns text only for a failure. When the picker gives no file, the result is also none, the
// earlier selection stays and no signal is sent, so a caller that must tell the cases apart reads
// `imagenSeleccionada`.
std::optional<QString> ProductoFormProvider::pickImage(QWidget* ventana, platform::OrigenImagen origen) {
    if (!_deps.picker) {
        return std::nullopt;
    }
    std::optional<QString> archivo;
    try {
        archivo = _deps.picker->pickImage(ventana, origen, platform::PedidoImagen::catalogo());
    } catch (const core::KorvelException& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    if (archivo) {
        cambiar([&] { _imagenSeleccionada = archivo; });
    }
    return std::nullopt;
}

// Both sources are cleared, because `tieneImagen` would still be true with either one left. The
// next save then passes no URL for the picture.
void ProductoFormProvider::clearImage() {
    cambiar([&] {
        _imagenSeleccionada.reset();
        _estado.imagenUrl.reset();
    });
}

bool ProductoFormProvider::validar() {
    // Messages are gathered in a fresh map that replaces the old one at the end, so those of
    // corrected fields or removed rows disappear.
    Errores errores;
    const auto poner = [&errores](const QString& clave, const std::optional<QString>& mensaje) {
        if (mensaje) {
            errores.insert(clave, *mensaje);
        }
    };
    poner(kCampoNombre, producto_form::validarNombre(_estado.nombre));
    const auto& filas = _estado.varianteDrafts();
    // A single row is checked only for its price, under the single-price rule. With two or more,
    // each row's name and price are checked, and the name rule is told which row is the first.
    if (filas.size() == 1) {
        poner(clavePrecio(filas.front().id), producto_form::validarPrecioUnico(filas.front().precio));
    } else {
        for (std::size_t i = 0; i < filas.size(); ++i) {
            poner(claveNombreFila(filas[i].id), producto_form::validarNombreFila(filas[i].nombre, i == 0));
            poner(clavePrecio(filas[i].id), producto_form::validarPrecioFila(filas[i].precio));
        }
    }
    // Registered validators run last, in registration order; one that returns a key already
    // present replaces that message.
    for (const auto& validador : _validadores) {
        const Errores propios = validador(_estado);
        for (auto it = propios.cbegin(); it != propios.cend(); ++it) {
            errores.insert(it.key(), it.value());
        }
    }
    _errores = errores;
    emit changed();
    return _errores.isEmpty();
}

// Records the failure and notifies, but does not touch the save's promise; a caller within a save
// must finish it too.
void ProductoFormProvider::fallar(const QString& mensaje) {
    _status = Status::error;
    _errorMessage = mensaje;
    emit changed();
}

QFuture<ProductoFormProvider::ResultadoGuardado> ProductoFormProvider::guardarProducto() {
    // `QPromise` can only be moved, so it is held by a shared pointer that the copied callbacks of
    // later stages can keep alive after this function returns.
    auto promesa = std::make_shared<QPromise<ResultadoGuardado>>();
    promesa->start();
    auto futuro = promesa->future();
    const auto terminar = [promesa](ResultadoGuardado r) {
        promesa->addResult(std::move(r));
        promesa->finish();
    };
    if (!validar()) {
        // A refused form yields a result with neither product nor failure; the reasons are in
        // `errores`, and `validar` has already sent `changed`.
        terminar({});
        return futuro;
    }
    if (!_estado.idNegocio || _estado.idNegocio->isEmpty()) {
        // Said to the owner as well: a silent refusal would look like a lost save.
        const QString mensaje = QStringLiteral("No se pudo identificar el negocio.");
        fallar(mensaje);
        terminar({std::nullopt, mensaje});
        return futuro;
    }
    _errorMessage.reset();
    // Must come before the product is built, and it runs only once the form is valid and has a
    // business.
    _estado.controlarStock = _estado.llevarStock;
    // A code another product uses is refused here, with the store's own words, before anything is sent.
    if (_deps.catalogo) {
        if (const auto repetido =
                producto_form::codigoRepetido(_deps.catalogo->productos(), _estado.idProducto.value_or(QString()),
                                              _estado.nombre, _estado.codigosAGuardar())) {
            fallar(*repetido);
            terminar({std::nullopt, repetido});
            return futuro;
        }
    }
    // Without a newly picked file there is nothing to upload, and the URL the form already holds
    // is stored again.
    if (!_imagenSeleccionada) {
        guardarConImagen(_estado.imagenUrl, promesa);
        return futuro;
    }
    _status = Status::uploading;
    emit changed();
    const QString archivo = *_imagenSeleccionada;
    // A new UUID per attempt keeps pictures from overwriting each other, even when files share a
    // name: "foto.png" becomes "productos/<uuid>.png".
    const QString ruta = QStringLiteral("productos/") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                         QLatin1Char('.') + extensionDe(archivo);
    auto subir = _deps.subirImagen;
    // The worker receives copies of the file name, path and upload function and never reads the
    // form, so edits made meanwhile do not race with it.
    enSegundoPlano(
        this, pool(),
        [archivo, ruta, subir]() -> QString {
            QFile f(archivo);
            if (!f.open(QIODevice::ReadOnly)) {
                throw core::KorvelException(QStringLiteral("No se pudo leer la imagen."));
            }
            if (!subir) {
                throw core::KorvelException(QStringLiteral("No hay dónde guardar imágenes."));
            }
            return subir(f.readAll(), ruta);
        },
        [this, promesa](const Resultado<QString>& r) {
            if (!r.ok()) {
                const QString mensaje = QStringLiteral("Error al subir imagen: ") + r.error;
                fallar(mensaje);
                promesa->addResult(ResultadoGuardado{std::nullopt, mensaje});
                promesa->finish();
                return;
            }
            // The promise passes on unfinished; the repository stage completes it.
            guardarConImagen(*r.valor, promesa);
        });
    return futuro;
}

void ProductoFormProvider::guardarConImagen(const std::optional<QString>& url,
                                            const std::shared_ptr<QPromise<ResultadoGuardado>>& promesa) {
    _status = Status::saving;
    emit changed();
    // A form not yet stored uses `idAlta`, so a retry after a failed write targets the same id.
    const QString id = _estado.idProducto.value_or(_estado.idAlta);
    // A snapshot: text typed while the write runs is not part of it, and the same value is later
    // given to `marcarGuardado` and to the caller.
    const domain::Producto producto = _estado.construirProducto(id, url);
    // Stays empty when the stock was not edited, which tells the repository call apart from one
    // carrying the loaded figures to compare against.
    std::optional<domain::ExistenciasCargadas> existencias;
    if (_estado.existenciasEditadas()) {
        existencias = _estado.existenciasCargadas();
    }
    auto repository = _deps.repository;
    enSegundoPlano(
        this, pool(), [repository, producto, existencias] { repository->upsertProducto(producto, existencias); },
        [this, promesa, producto](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                fallar(r.error);
                promesa->addResult(ResultadoGuardado{std::nullopt, r.error});
                promesa->finish();
                return;
            }
            // Later saves of this form update the same product, from the figures just written.
            _estado.marcarGuardado(producto);
            _status = Status::saved;
            emit changed();
            promesa->addResult(ResultadoGuardado{producto, std::nullopt});
            promesa->finish();
        });
}

} // namespace korvel::ui
