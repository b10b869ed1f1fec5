/*
 * Turns photos or a PDF of a menu into an editable catalogue and then stores it. procesarMenuConIA
 * sends the chosen files to the AI service and keeps the merged result in _menu; the edit methods
 * change that copy, and confirmarYCrearCatalogo builds a plan from it for the importer. _ids runs
 * parallel to _menu by position, so a deletion in one must be made in the other. _status guards
 * both long jobs, which share the one-thread pool _hilo, and their results come back through
 * callbacks that update the state and notify.
 */
#include "app/presentation/providers/menu_onboarding_provider.h"

#include "app/data/services/menu_ai/menu_ai_service.h"
#include "app/data/services/menu_ai/menu_importador.h"
#include "app/platform/documents/file_dialog_service.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace korvel::ui {

namespace {

// The error as the user reads it: the text form of our exceptions, else what() of the others.
QString descripcion(const std::exception_ptr& fallo) {
    // Rethrowing is how the type inside an exception_ptr is recovered. The KorvelException handler
    // stands first so that its own text is preferred to what().
    try {
        std::rethrow_exception(fallo);
    } catch (const core::KorvelException& error) {
        return error.text();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("error desconocido");
    }
}

// One file to send, with its path and type copied so that the worker needs neither _imagenes nor
// _pdf.
struct Fuente {
    QString ruta;
    QString mime;
};

// Reads the whole file into memory and throws if it cannot be opened; procesarMenuConIA calls it
// on the worker, so the exception ends up in its result. The message carries the file name without
// its folder.
QByteArray leerBase64(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        throw core::KorvelException(QStringLiteral("No se pudo leer el archivo %1").arg(QFileInfo(ruta).fileName()));
    }
    return archivo.readAll().toBase64();
}

// The sign is tested before the cast to an unsigned type. With 3 elements, 0 to 2 pass while -1
// and 3 do not.
bool indiceValido(int i, std::size_t n) {
    return i >= 0 && static_cast<std::size_t>(i) < n;
}

} // namespace

MenuOnboardingProvider::MenuOnboardingProvider(std::shared_ptr<data::MenuAiService> servicio,
                                               std::shared_ptr<platform::FileDialogService> archivos, QObject* parent)
    : QObject(parent), _servicio(std::move(servicio)), _archivos(std::move(archivos)) {
    // One thread makes extraction and import run strictly one after the other.
    _hilo.setMaxThreadCount(1);
}

MenuOnboardingProvider::~MenuOnboardingProvider() {
    // Blocks until the pool is idle, so destroying the provider during an AI call waits for that
    // call to end.
    _hilo.waitForDone();
}

// The last dot decides and case is ignored: "carta.v2.PNG" gives image/png. A name with no dot
// falls to image/jpeg.
QString MenuOnboardingProvider::mimeDeImagen(const QString& nombre) {
    const qsizetype punto = nombre.lastIndexOf(QLatin1Char('.'));
    const QString extension = punto < 0 ? QString() : nombre.mid(punto + 1).toLower();
    return extension == QStringLiteral("png") ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
}

void MenuOnboardingProvider::agregarImagenes(const std::vector<ImagenMenu>& imagenes) {
    _imagenes.insert(_imagenes.end(), imagenes.begin(), imagenes.end());
    // Photos and a PDF exclude each other: adding photos drops the PDF, and picking a PDF clears
    // the photos.
    _pdf.reset();
    notificar();
}

void MenuOnboardingProvider::eliminarImagen(int index) {
    if (!indiceValido(index, _imagenes.size())) {
        return;
    }
    _imagenes.erase(_imagenes.begin() + index);
    notificar();
}

void MenuOnboardingProvider::seleccionarPdf(QWidget* padre) {
    if (!_archivos) {
        return;
    }
    // The dialog may answer after the provider is gone, so the callback holds a guarded pointer. A
    // cancelled dialog gives an empty list and leaves the present selection untouched.
    QPointer<MenuOnboardingProvider> yo(this);
    try {
        _archivos->elegirArchivosAbrir(padre, QStringLiteral("Elegir menú en PDF"), {QStringLiteral("pdf")}, false,
                                       [yo](const QStringList& rutas) {
                                           if (yo.isNull() || rutas.isEmpty()) {
                                               return;
                                           }
                                           yo->_pdf = rutas.first();
                                           yo->_imagenes.clear();
                                           yo->notificar();
                                       });
    } catch (const std::exception& error) {
        qWarning().noquote() << "Error al seleccionar PDF:" << error.what();
    }
}

void MenuOnboardingProvider::eliminarPdf() {
    _pdf.reset();
    notificar();
}

// Returns to the starting state, dropping the extracted menu and its ids as well as the chosen
// files.
void MenuOnboardingProvider::limpiarArchivos() {
    _imagenes.clear();
    _pdf.reset();
    _menu.reset();
    _ids = {};
    _error.reset();
    _status = MenuOnboardingStatus::initial;
    notificar();
}

void MenuOnboardingProvider::procesarMenuConIA() {
    // A second request during a running job is ignored without a message, since the job's callback
    // will set the status.
    if (_status == MenuOnboardingStatus::processing) {
        return;
    }
    if (!hayArchivos()) {
        _error = QStringLiteral("Por favor selecciona al menos una imagen o un archivo PDF de tu menú.");
        _status = MenuOnboardingStatus::error;
        notificar();
        return;
    }
    _status = MenuOnboardingStatus::processing;
    _error.reset();
    notificar();
    // The list is built on this thread and copied into the job, so later changes to the selection
    // do not affect a run under way.
    std::vector<Fuente> fuentes;
    if (_pdf) {
        fuentes.push_back({*_pdf, QStringLiteral("application/pdf")});
    } else {
        for (const ImagenMenu& imagen : _imagenes) {
            fuentes.push_back({imagen.ruta, mimeDeImagen(imagen.nombre)});
        }
    }
    enSegundoPlano(
        this, &_hilo,
        [servicio = _servicio, fuentes] {
            // One call per photo; the menus merge by category name, in the order picked.
            domain::MenuAiExtraido menu;
            // One unreadable file or failed call ends the loop with an exception: the menus merged
            // so far are discarded and the earlier _menu stays.
            for (const Fuente& fuente : fuentes) {
                menu.fusionar(servicio->procesarMenuArchivo(leerBase64(fuente.ruta), fuente.mime));
            }
            return menu;
        },
        [this](const Resultado<domain::MenuAiExtraido>& r) {
            if (r.ok()) {
                _menu = *r.valor;
                // The old ids belong to positions in the former menu, so they are dropped together
                // with it.
                _ids = {};
                _status = MenuOnboardingStatus::success;
            } else {
                const QString texto = descripcion(r.fallo);
                qWarning().noquote() << "ERROR procesarMenuConIA:" << texto;
                _status = MenuOnboardingStatus::error;
                _error = QStringLiteral("Ocurrió un error al procesar el menú con IA: ") + texto;
            }
            notificar();
        });
}

void MenuOnboardingProvider::actualizarCategoriaNombre(int categoria, const QString& nombre) {
    if (!_menu || !indiceValido(categoria, _menu->categorias.size())) {
        return;
    }
    // A rename leaves _ids alone, so the category keeps any id it was already given.
    _menu->categorias[categoria].nombre = nombre;
    notificar();
}

void MenuOnboardingProvider::eliminarCategoria(int categoria) {
    if (!_menu || !indiceValido(categoria, _menu->categorias.size())) {
        return;
    }
    _menu->categorias.erase(_menu->categorias.begin() + categoria);
    // Erasing category 1 of 3 moves category 2 into its place. The ids must shift the same way, or
    // a later import would pair that category with the erased one's id.
    _ids.eliminarCategoria(static_cast<std::size_t>(categoria));
    notificar();
}

void MenuOnboardingProvider::actualizarProducto(int categoria, int producto, const domain::ProductoExtraido& nuevo) {
    if (!_menu || !indiceValido(categoria, _menu->categorias.size())) {
        return;
    }
    auto& productos = _menu->categorias[categoria].productos;
    if (!indiceValido(producto, productos.size())) {
        return;
    }
    // The product is replaced in its place, so its position, and with it its entry in _ids, stays
    // valid.
    productos[producto] = nuevo;
    notificar();
}

void MenuOnboardingProvider::eliminarProducto(int categoria, int producto) {
    if (!_menu || !indiceValido(categoria, _menu->categorias.size())) {
        return;
    }
    auto& productos = _menu->categorias[categoria].productos;
    if (!indiceValido(producto, productos.size())) {
        return;
    }
    productos.erase(productos.begin() + producto);
    // Called with the same two indices as the erase above, which keeps the products that follow
    // matched to their ids.
    _ids.eliminarProducto(static_cast<std::size_t>(categoria), static_cast<std::size_t>(producto));
    notificar();
}

void MenuOnboardingProvider::confirmarYCrearCatalogo(std::shared_ptr<data::MenuImportador> importador,
                                                     const QString& idNegocio, std::function<void(bool)> listo) {
    if (!_menu || _menu->categorias.empty()) {
        _error = QStringLiteral("No hay información de catálogo extraída para crear.");
        notificar();
        listo(false);
        return;
    }
    // Refuses without touching _status or _error, which belong to the job in progress.
    if (_status == MenuOnboardingStatus::processing) {
        listo(false);
        return;
    }
    // Ids are given here once and kept: a repeat after a failure stores the same rows.
    const domain::PlanImportacionMenu plan = domain::construirPlanImportacion(*_menu, idNegocio, _ids);
    _status = MenuOnboardingStatus::processing;
    notificar();
    // The plan is captured by value, so edits made during the import do not reach it. On failure
    // _menu and _ids are kept, which is what makes a repeat possible.
    enSegundoPlano(
        this, &_hilo, [importador, plan, idNegocio] { importador->importar(plan, idNegocio); },
        [this, listo = std::move(listo)](const Resultado<std::monostate>& r) {
            if (r.ok()) {
                _status = MenuOnboardingStatus::success;
            } else {
                const QString texto = descripcion(r.fallo);
                qWarning().noquote() << "ERROR en confirmarYCrearCatalogo:" << texto;
                _status = MenuOnboardingStatus::error;
                _error = QStringLiteral("Error al crear los productos en la base de datos: ") + texto;
            }
            // Listeners are notified before listo runs, so the caller's callback finds the final
            // status already announced. Success here is the same status as after extraction; only
            // listo's argument tells that the catalogue was stored.
            notificar();
            listo(r.ok());
        });
}

} // namespace korvel::ui
