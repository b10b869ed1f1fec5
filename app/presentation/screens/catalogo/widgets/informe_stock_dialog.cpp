/*
 * Builds the panel for a stock restocking report: the user picks a row limit, an order and three
 * switches, then prints, saves or shares the result as a PDF. The controls write to _filtros and
 * then call actualizar, which redraws the panel from _filtros, _ocupado and the current catalogue.
 * An action passes through ejecutarAccion, conPdf and entregar, and ends in terminar, which frees
 * the buttons again. Building the PDF runs in the background and its result is cached, while
 * delivery reports back through callbacks. Those callbacks hold a QPointer, because the panel can
 * be destroyed before they run.
 */
#include "app/presentation/screens/catalogo/widgets/informe_stock_dialog.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/clock.h"
#include "app/platform/documents/print_service.h"
#include "app/platform/documents/salida_documentos.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/catalogo/widgets/fila_interruptor.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace korvel::ui {

using theme::Rol;

namespace {

// The label has no parent here; it gets one from the layout it is added to, which must end up
// installed on a widget.
QLabel* leyenda(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    l->setStyleSheet(theme::hoja("color: @textoApagado; letter-spacing: 1px;"));
    return l;
}

// These texts are shown in the snack bar. kError is a prefix that terminar joins to the cause, as
// in "Error al procesar el reporte: no se puede guardar en este equipo", so it keeps its trailing
// space.
const QString kSinLineas = QStringLiteral("No hay productos que coincidan con los filtros para generar el reporte.");
const QString kError = QStringLiteral("Error al procesar el reporte: ");

} // namespace

InformeStockDialog::InformeStockDialog(InformeStockServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("InformeStockDialog"));
    setMaximumWidth(kAnchoMaximo);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 8, 20, 20);
    v->setSpacing(10);

    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(10);
    auto* icono = new QLabel;
    icono->setFixedSize(40, 40);
    icono->setAlignment(Qt::AlignCenter);
    icono->setPixmap(core::MaterialIcon("inventory_2").pixmap(22, theme::color(Rol::primario)));
    icono->setStyleSheet(theme::hoja("background: @primarioFondo; border-radius: 12px;"));
    cabecera->addWidget(icono);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(0);
    titulos->addWidget(leyenda(QStringLiteral("INFORME DE INVENTARIO")));
    auto* titulo = new QLabel(QStringLiteral("Resurtido de Stock (PDF)"));
    titulo->setFont(core::AppFonts::font(18, core::FontWeight::bold));
    titulo->setStyleSheet(theme::hoja("color: @tinta;"));
    titulos->addWidget(titulo);
    cabecera->addLayout(titulos, 1);
    auto* cerrar = new QToolButton;
    cerrar->setObjectName(QStringLiteral("cerrarInformeStock"));
    cerrar->setFixedSize(44, 44);
    cerrar->setIcon(core::MaterialIcon("close").icon(22, theme::color(Rol::textoSecundario)));
    cerrar->setAutoRaise(true);
    theme::aplicarEstilo(cerrar, theme::Estilo::botonDiscreto);
    // The lookup happens at the click, not now, because the panel is built before it is placed in
    // a sheet. Outside a sheet the result is null and the button does nothing.
    connect(cerrar, &QToolButton::clicked, this, [this] {
        if (auto* hoja = BottomSheet::of(this)) {
            hoja->finish();
        }
    });
    cabecera->addWidget(cerrar);
    v->addLayout(cabecera);

    v->addWidget(leyenda(QStringLiteral("CANTIDAD DE PRODUCTOS A INCLUIR")));
    auto* chips = new QWidget;
    auto* flujo = new FlowLayout(chips, 8, 8);
    flujo->setContentsMargins(0, 0, 0, 0);
    for (const int limite : FiltrosInformeStock::kLimites) {
        auto* b = new QPushButton(limite == 0 ? QStringLiteral("Todos") : QStringLiteral("Top %1").arg(limite));
        b->setObjectName(QStringLiteral("chipLimite_%1").arg(limite));
        b->setCursor(Qt::PointingHandCursor);
        // limite is captured by value because the loop variable is gone when the click arrives.
        // Pressing the chip already chosen skips the refresh, which would filter the whole
        // catalogue again.
        connect(b, &QPushButton::clicked, this, [this, limite] {
            if (_filtros.limite != limite) {
                _filtros.limite = limite;
                actualizar();
            }
        });
        flujo->addWidget(b);
        _chips.emplace_back(limite, b);
    }
    v->addWidget(chips);

    v->addWidget(leyenda(QStringLiteral("ORDENAR POR")));
    auto* caja = new QFrame;
    caja->setObjectName(QStringLiteral("cajaOrden"));
    // The #cajaOrden selector keeps the border and background on the frame; a bare rule would
    // cascade to the buttons inside it.
    caja->setStyleSheet(
        theme::hoja("#cajaOrden { background: @superficieTenue; border: 1px solid @borde; border-radius: 12px; }"));
    auto* ordenes = new QVBoxLayout(caja);
    ordenes->setContentsMargins(4, 4, 4, 4);
    ordenes->setSpacing(0);
    for (const CriterioOrdenStock orden : kCriteriosOrdenStock) {
        auto* fila = new QPushButton(etiquetaOrden(orden));
        fila->setObjectName(QStringLiteral("orden_") + nombreOrden(orden));
        fila->setCursor(Qt::PointingHandCursor);
        fila->setMinimumHeight(44);
        fila->setStyleSheet(theme::hoja("QPushButton { text-align: left; padding: 0 10px; border: none; "
                                        "background: transparent; color: @textoPrincipal; }"
                                        "QPushButton:hover { background: @superficieApagada; border-radius: 8px; }"));
        connect(fila, &QPushButton::clicked, this, [this, orden] {
            _filtros.orden = orden;
            actualizar();
        });
        ordenes->addWidget(fila);
        _ordenes.emplace_back(orden, fila);
    }
    v->addWidget(caja);

    // Makes one switch tied to one bool of _filtros through a pointer to member, so the three
    // switches share a handler. The outer lambda may capture by reference since it is only called
    // inside this constructor, but the slot outlives it and therefore copies this and campo.
    const auto interruptor = [&](const QString& nombre, const QString& texto, bool FiltrosInformeStock::*campo) {
        auto* f = new FilaInterruptor(nombre, texto, QString());
        connect(f->interruptor(), &ToggleSwitch::toggled, this, [this, campo](bool valor) {
            _filtros.*campo = valor;
            actualizar();
        });
        v->addWidget(f);
        return f;
    };
    _controlados =
        interruptor(QStringLiteral("soloControlados"), QStringLiteral("Solo productos con control de stock activo"),
                    &FiltrosInformeStock::soloControlados);
    _bajos = interruptor(QStringLiteral("soloBajos"), QStringLiteral("Solo ítems con stock bajo o agotado (≤ 5)"),
                         &FiltrosInformeStock::soloBajosOAgotados);
    _variantes =
        interruptor(QStringLiteral("desglosarVariantes"), QStringLiteral("Desglosar variantes de precio por separado"),
                    &FiltrosInformeStock::desglosarVariantes);

    _resumen = new QLabel;
    _resumen->setObjectName(QStringLiteral("resumenInformeStock"));
    _resumen->setWordWrap(true);
    _resumen->setStyleSheet(theme::hoja("background: @primarioFondo; color: @primarioProfundo; border: 1px solid "
                                        "@primarioBorde; border-radius: 10px; padding: 10px 12px;"));
    v->addWidget(_resumen);

    _imprimir = new QPushButton;
    _imprimir->setObjectName(QStringLiteral("imprimirInformeStock"));
    _imprimir->setIcon(core::MaterialIcon("print").icon(20, theme::color(Rol::textoInverso)));
    _imprimir->setMinimumHeight(48);
    theme::aplicarEstilo(_imprimir, theme::Estilo::botonPrimario);
    connect(_imprimir, &QPushButton::clicked, this, [this] { ejecutarAccion(Accion::imprimir); });
    v->addWidget(_imprimir);
    auto* dos = new QHBoxLayout;
    dos->setSpacing(10);
    _guardar = new QPushButton(QStringLiteral("Guardar PDF"));
    _guardar->setObjectName(QStringLiteral("guardarInformeStock"));
    _guardar->setIcon(core::MaterialIcon("save").icon(18, theme::color(Rol::primario)));
    _guardar->setMinimumHeight(44);
    theme::aplicarEstilo(_guardar, theme::Estilo::botonSecundario);
    connect(_guardar, &QPushButton::clicked, this, [this] { ejecutarAccion(Accion::guardar); });
    dos->addWidget(_guardar);
    _compartir = new QPushButton(QStringLiteral("Compartir"));
    _compartir->setObjectName(QStringLiteral("compartirInformeStock"));
    _compartir->setIcon(core::MaterialIcon("share").icon(18, theme::color(Rol::primario)));
    _compartir->setMinimumHeight(44);
    theme::aplicarEstilo(_compartir, theme::Estilo::botonSecundario);
    connect(_compartir, &QPushButton::clicked, this, [this] { ejecutarAccion(Accion::compartir); });
    dos->addWidget(_compartir);
    v->addLayout(dos);

    // Stock or product changes elsewhere refresh the summary while the panel is open. With this as
    // receiver, Qt drops the connection when the panel is destroyed.
    connect(_s.catalogo.get(), &CatalogoProvider::changed, this, &InformeStockDialog::actualizar);
    // This first call has to come last: actualizar dereferences the switches, the summary and all
    // three action buttons.
    actualizar();
}

// The panel is created without a parent and handed to BottomSheet::show. The sheet gets the same
// width limit as the panel itself, so change both through kAnchoMaximo.
InformeStockDialog* InformeStockDialog::abrir(QWidget* contexto, InformeStockServicios servicios) {
    auto* hoja = new InformeStockDialog(std::move(servicios));
    BottomSheet::Options o;
    o.placement = BottomSheet::Placement::bottom;
    o.maxWidth = kAnchoMaximo;
    o.maxHeightFactor = 1.0;
    BottomSheet::show(contexto, hoja, o);
    return hoja;
}

// Returns null for a limit that has no chip, so callers must check.
QPushButton* InformeStockDialog::chipLimite(int limite) const {
    for (const auto& [l, b] : _chips) {
        if (l == limite) {
            return b;
        }
    }
    return nullptr;
}

QPushButton* InformeStockDialog::filaOrden(CriterioOrdenStock orden) const {
    for (const auto& [o, b] : _ordenes) {
        if (o == orden) {
            return b;
        }
    }
    return nullptr;
}

// Computes the report rows afresh from the catalogue and the current filters, keeping nothing
// between calls. Both the summary and the PDF use it, so they follow the same rules. If two
// categories shared an id, the later name would win.
std::vector<domain::StockReportItem> InformeStockDialog::lineas() const {
    QHash<QString, QString> categorias;
    for (const auto& c : _s.catalogo->categorias()) {
        categorias.insert(c.idCategoria, c.nombre);
    }
    return filtrarYOrdenar(_s.catalogo->productos(), categorias, _filtros);
}

// Brings the controls in line with the state; any code that changes _filtros or _ocupado must call
// it afterwards. It also recomputes the rows for the summary, so its cost grows with the
// catalogue.
void InformeStockDialog::actualizar() {
    for (const auto& [limite, b] : _chips) {
        theme::aplicarEstilo(b, limite == _filtros.limite ? theme::Estilo::chipSeleccionado : theme::Estilo::chip);
    }
    for (const auto& [orden, b] : _ordenes) {
        const bool elegido = orden == _filtros.orden;
        b->setIcon((elegido ? core::MaterialIcon("radio_button_checked") : core::MaterialIcon("radio_button_unchecked"))
                       .icon(20, theme::color(elegido ? Rol::primario : Rol::textoTenue)));
    }
    _controlados->mostrar(_filtros.soloControlados);
    _bajos->mostrar(_filtros.soloBajosOAgotados);
    _variantes->mostrar(_filtros.desglosarVariantes);
    _resumen->setText(resumenInforme(lineas()));
    _imprimir->setText(_ocupado ? QStringLiteral("Preparando informe…") : QStringLiteral("Imprimir / Ver Informe PDF"));
    // Only the three actions are blocked while busy. The chips, order rows and switches stay live,
    // so _filtros can change while a PDF is being built.
    for (auto* b : {_imprimir, _guardar, _compartir}) {
        b->setEnabled(!_ocupado);
    }
}

// The common end of an action. An empty error means there is nothing to report, and the panel is
// just unlocked.
void InformeStockDialog::terminar(const QString& error) {
    _ocupado = false;
    actualizar();
    if (!error.isEmpty()) {
        SnackBar::show(this, kError + error, SnackBar::Kind::error);
    }
}

// _ocupado is set before any work starts, so a second press returns at once. From then on every
// path must clear it, either here for an empty report or through terminar, or the three buttons
// stay disabled.
void InformeStockDialog::ejecutarAccion(Accion accion) {
    if (_ocupado) {
        return;
    }
    _ocupado = true;
    actualizar();
    Haptics::light();
    // The rows are taken once and passed on, so a later filter change does not alter the report
    // under way.
    const auto l = lineas();
    if (l.empty()) {
        _ocupado = false;
        actualizar();
        SnackBar::show(this, kSinLineas, SnackBar::Kind::error, 4000);
        return;
    }
    // The default applies only when no function was supplied; an empty name returned by the
    // function is used as it is.
    const QString negocio = _s.nombreNegocio ? _s.nombreNegocio() : QStringLiteral("Mi Negocio");
    QPointer<InformeStockDialog> yo(this);
    conPdf(l, negocio, [yo, accion, negocio](const data::StockReportPdf& pdf) {
        if (yo) {
            yo->entregar(accion, pdf, negocio);
        }
    });
}

// Hands usar a finished PDF. On a cache hit usar runs before this function returns; otherwise it
// runs after the background build, and not at all if the build fails or the panel is gone. The
// reference it receives points into _cache.
void InformeStockDialog::conPdf(const std::vector<domain::StockReportItem>& lineas, const QString& negocio,
                                std::function<void(const data::StockReportPdf&)> usar) {
    const QString clave = claveFiltro(_filtros, lineas.size());
    if (_cache && _claveCache == clave) {
        usar(*_cache);
        return;
    }
    data::StockReportDatos datos;
    datos.orden = etiquetaOrden(_filtros.orden);
    datos.items = lineas;
    datos.negocio = negocio;
    datos.generadoPor = _s.generadoPor ? _s.generadoPor() : QStringLiteral("Cajero");
    QPointer<InformeStockDialog> yo(this);
    // The worker owns its copy of the data and touches no member of the panel. Its lambda is
    // mutable because moving out of a captured value needs it to be non-const, which also means it
    // can run only once.
    enSegundoPlano(
        this,
        [datos = std::move(datos)]() mutable { return data::StockReportPdfService::generatePdf(std::move(datos)); },
        [yo, clave, usar](Resultado<data::StockReportPdf> r) {
            if (!yo) {
                return;
            }
            if (!r.ok()) {
                yo->terminar(r.error);
                return;
            }
            ++yo->_construidos;
            yo->_cache = std::move(*r.valor);
            // The key captured before the build is stored, not a new one, because the filters may
            // have changed meanwhile and the PDF belongs to the old ones.
            yo->_claveCache = clave;
            usar(*yo->_cache);
        });
}

// Each branch must reach terminar, directly when a service is absent or from the service's
// callback.
void InformeStockDialog::entregar(Accion accion, const data::StockReportPdf& pdf, const QString& negocio) {
    QPointer<InformeStockDialog> yo(this);
    if (accion == Accion::imprimir) {
        if (!_s.impresion) {
            terminar(QStringLiteral("no hay impresión de documentos en este equipo"));
            return;
        }
        _s.impresion->imprimirPdf(this, data::StockReportPdfService::documentoImpresion(pdf),
                                  [yo](const std::optional<QString>& error) {
                                      if (yo) {
                                          yo->terminar(error.value_or(QString()));
                                      }
                                  });
        return;
    }
    if (!_s.documentos) {
        terminar(QStringLiteral("no se puede guardar en este equipo"));
        return;
    }
    // The name is built at each delivery with the current local time, even when the PDF comes from
    // the cache.
    const QString nombre = data::StockReportPdfService::nombreArchivo(negocio, core::Clock::now().toLocalTime());
    auto documentos = _s.documentos;
    // Unlocks first, then offers to open the file if a path came back. A result with neither error
    // nor path only unlocks the panel.
    const auto alTerminar = [yo, documentos](const platform::SalidaDocumentos::Resultado& r) {
        if (!yo) {
            return;
        }
        yo->terminar(r.error);
        if (r.ruta) {
            const QString ruta = *r.ruta;
            // "Abrir" captures the service and the path instead of the panel, so it does not
            // depend on the panel still existing. The duration works out to 86,400,000, a day in
            // milliseconds, which fits in a 32-bit int.
            SnackBar::show(
                yo, QStringLiteral("Guardado en: ") + ruta, SnackBar::Kind::info, QStringLiteral("Abrir"),
                [documentos, ruta] { documentos->abrir(ruta); }, 24 * 60 * 60 * 1000);
        }
    };
    if (accion == Accion::guardar) {
        _s.documentos->guardar(this, nombre, pdf.bytes, alTerminar);
    } else {
        _s.documentos->compartir(this, QStringLiteral("Informe de Resurtido de Stock - ") + negocio, nombre,
                                 QStringLiteral("pdf"), pdf.bytes, alTerminar);
    }
}

} // namespace korvel::ui
