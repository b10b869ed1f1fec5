/*
 * Builds the form for one kitchen station, tests its printers and saves it. The constructor stacks
 * the name field, the printer panel and the menu filter, and passes changes of the name or the
 * printer switch on to the filter. Changes in the catalogue, printers or modules go through
 * reconstruir, which hands the filter a fresh catalogue. A test print and a save both read the
 * current state of the widgets; guardar assembles a new EstacionCocina from them and gives it to
 * the holder in _s.printers.
 */
#include "app/presentation/screens/settings/cocinas/cocina_form_sheet.h"

#include "app/core/theme/theme_roles.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/settings/cocinas/cocina_filtro_seccion.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QLineEdit>
#include <QPointer>
#include <QPromise>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::EstacionCocina;
using domain::PrinterConfig;
using theme::Rol;

namespace {

// Copies a stored station's filter into the form's own type; without a station the result is a
// default Filtro. The kitchen texts go from a list of pairs into a hash, so a product id listed
// twice would keep its last text. guardar turns the hash back into pairs.
cocina_filtro::Filtro filtroInicial(const std::optional<EstacionCocina>& c) {
    cocina_filtro::Filtro f;
    if (!c) {
        return f;
    }
    f.todoElMenu = c->todoElMenu;
    f.categorias = c->categorias;
    f.productos = c->productos;
    for (const auto& [id, texto] : c->textosComandaProductos) {
        f.textos.insert(id, texto);
    }
    return f;
}

} // namespace

CocinaFormSheet::CocinaFormSheet(ImpresorasServicios servicios, std::optional<EstacionCocina> cocina, QWidget* parent)
    : HojaFormularioEstacion({QStringLiteral("Cocina"), QStringLiteral("Cocina KDS"), QStringLiteral("Nueva")},
                             std::move(servicios), std::move(cocina), parent) {
    auto* cuerpo = new QWidget(this);
    auto* cuerpoCol = new QVBoxLayout(cuerpo);
    cuerpoCol->setContentsMargins(0, 0, 0, 0);
    cuerpoCol->setSpacing(10);
    _nombre = ponerNombreEstacion(cuerpoCol, cuerpo, QStringLiteral("NOMBRE DE LA COCINA / ÁREA"),
                                  QStringLiteral("Ej: Cocina Caliente, Cocina Fría, Barra"),
                                  QStringLiteral("Ingresa el nombre (ej: Cocina Caliente)"));
    // _impresoras and _filtro are still null at this point. The lambda reads them through `this`
    // when it runs, so the text must not change before both are built below.
    connect(_nombre, &QLineEdit::textChanged, this,
            [this](const QString& texto) { _filtro->setEstacion(_impresoras->encendido(), texto); });

    _impresoras = new PanelImpresorasEstacion(
        conImpresorasEditadas(PanelImpresorasEstacion::Datos{
            .nombre = QStringLiteral("cajaImpresorasCocina"),
            .titulo = QStringLiteral("IMPRESORAS DE COMANDAS"),
            .nombreInterruptor = QStringLiteral("interruptorImpresoraCocina"),
            .explicacion = QStringLiteral("Agrega una o más impresoras (ej. principal + respaldo). Puedes apagar o "
                                          "encender cada una con su switch sin afectar otras estaciones.")}),
        _s.printers, cuerpo);
    _impresoras->setProbar([this](const PrinterConfig& p) { return probar(p); });
    connect(_impresoras->interruptor(), &ToggleSwitch::toggled, this,
            [this](bool encendido) { _filtro->setEstacion(encendido, _nombre->text()); });
    cuerpoCol->addWidget(_impresoras);

    _filtro = new CocinaFiltroSeccion(filtroInicial(_editada), cuerpo);
    cuerpoCol->addWidget(_filtro, 1);
    columna()->addWidget(cuerpo, 1);

    // The providers may be absent, so each is connected only if present. With `this` as context
    // the connections end with the sheet.
    const auto rehacer = [this] { reconstruir(); };
    if (_s.catalogo) {
        connect(_s.catalogo.get(), &CatalogoProvider::changed, this, rehacer);
    }
    if (_s.printers) {
        connect(_s.printers.get(), &PrintersProvider::changed, this, rehacer);
    }
    if (_s.modulos) {
        connect(_s.modulos.get(), &ModulosProvider::changed, this, rehacer);
    }
    reconstruir();
    // The name and switch handlers run only on a change, so the starting values are passed once by
    // hand.
    _filtro->setEstacion(_impresoras->encendido(), _nombre->text());
}

// Runs once from the constructor and again on each provider change. A new station has no id to
// pass, and a missing or empty catalogue counts as not loaded.
void CocinaFormSheet::reconstruir() {
    _filtro->setCatalogo(catalogoFiltroCocina(_s, _editada ? std::optional(_editada->id) : std::nullopt),
                         _s.catalogo && !_s.catalogo->productos().empty());
}

// Prints a test ticket from what the form holds now, unsaved edits included. The returned future
// finishes after the send, or without a ticket when the sheet or the printers holder is gone.
QFuture<void> CocinaFormSheet::probar(const PrinterConfig& printer) {
    // Shared because both enviar and the continuation after the print hold it, and a QPromise
    // cannot be copied.
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    auto salida = promesa->future();
    QPointer<CocinaFormSheet> yo(this);
    const auto enviar = [yo, printer, promesa] {
        // enviar may run after a catalogue load, when the sheet can already be closed. Finishing
        // the promise here keeps the caller from waiting forever.
        if (!yo || !yo->_s.printers) {
            promesa->finish();
            return;
        }
        const auto& f = yo->_filtro->filtro();
        PruebaImpresion prueba;
        prueba.titulo = QStringLiteral("PRUEBA COMANDA COCINA");
        const QString nombre = yo->_nombre->text().trimmed();
        prueba.empleadoNombre = nombre.isEmpty() ? QStringLiteral("COCINA") : nombre;
        prueba.todoElMenu = f.todoElMenu;
        if (yo->_s.catalogo) {
            const auto r = yo->_s.catalogo->resolverFiltroParaPrueba(f.categorias, f.productos, f.todoElMenu, f.textos);
            prueba.categoriasAsignadas = r.categorias.value_or(QStringList());
            prueba.productosAsignados = r.productos.value_or(QStringList());
            prueba.categoriasHuerfanasCount = r.categoriasSinResolver;
            prueba.productosHuerfanosCount = r.productosSinResolver;
        }
        enviarPruebaEstacion(yo, yo->_s.printers.get(), printer, prueba).then([promesa] { promesa->finish(); });
    };
    const auto negocio = _s.profile && _s.profile->profile() ? _s.profile->profile()->idNegocio : std::nullopt;
    // Loads the catalogue first only when it is empty, the business id is known and no load is
    // running. Otherwise the ticket goes out with whatever the catalogue holds. Passing `this` to
    // then() runs enviar in the sheet's thread.
    if (_s.catalogo && _s.catalogo->productos().empty() && negocio && !negocio->isEmpty() &&
        _s.catalogo->status() != CatalogoProvider::Status::loading) {
        _s.catalogo->cargarCatalogo(*negocio).then(this, enviar);
    } else {
        enviar();
    }
    return salida;
}

// Checks the name, then the printers, and returns an empty future at the first that fails, before
// a station is built or sent.
QFuture<void> CocinaFormSheet::guardar() {
    const QString nombre = nombreParaGuardar();
    if (nombre.isEmpty()) {
        return {};
    }
    const auto impresoras =
        _impresoras->paraGuardar(domain::PrinterRole::cocina,
                                 QStringLiteral("Agrega al menos una impresora de comandas para esta cocina."), this);
    if (!impresoras) {
        return {};
    }
    const auto& f = _filtro->filtro();
    QStringList categorias = f.categorias;
    QStringList productos = f.productos;
    const bool catalogoCargado = _s.catalogo && !_s.catalogo->productos().empty();
    // A station that takes the whole menu keeps its picks as they are. The cleaning works on
    // copies, so the filter on screen does not change.
    if (!f.todoElMenu && _s.catalogo) {
        const auto limpio = _s.catalogo->limpiarFiltroIds(categorias, productos);
        categorias = limpio.categorias;
        productos = limpio.productos;
    }
    EstacionCocina cocina;
    // Runs on the blank station first, so the form values written below win over anything it sets
    // in the same fields.
    sellar(cocina);
    cocina.nombre = nombre;
    _impresoras->guardarEn(cocina, *impresoras);
    cocina.todoElMenu = f.todoElMenu;
    cocina.categorias = categorias;
    cocina.productos = productos;
    for (auto it = f.textos.cbegin(); it != f.textos.cend(); ++it) {
        const QString texto = it.value().trimmed();
        // Unknown products are dropped only when the catalogue has products; with an empty one, no
        // id could be found and every text would be lost. For example, "  Taco " is stored as
        // "Taco", while a text of blanks is left out.
        if (texto.isEmpty() || (catalogoCargado && _s.catalogo->productoPorId(it.key()) == nullptr)) {
            continue;
        }
        cocina.textosComandaProductos.emplace_back(it.key(), texto);
    }
    // Product order, so the stored map does not depend on the hash.
    std::sort(cocina.textosComandaProductos.begin(), cocina.textosComandaProductos.end());
    // Normalized last, so the holder and the guardada signal receive the same final station.
    cocina = cocina.normalizada();

    const bool nueva = !_editada;
    QFuture<void> guardado = nueva ? _s.printers->addCocina(cocina) : _s.printers->updateCocina(cocina, this);
    return guardarCon(guardado, QStringLiteral("Error al guardar la cocina: "), [this, cocina, nueva] {
        SnackBar::show(
            this, nueva ? QStringLiteral("Cocina creada con éxito") : QStringLiteral("Cocina actualizada con éxito"),
            SnackBar::Kind::success);
        emit guardada(cocina);
    });
}

} // namespace korvel::ui
