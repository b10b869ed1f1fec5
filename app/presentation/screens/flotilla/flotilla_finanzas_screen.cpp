/*
 * Shows a fleet's debt, earnings, delivered errands and payment reports. cargar() reads everything
 * in one background task, its completion stores the results in members, and construir() throws the
 * old body away and builds a new one from them. A resize that crosses the two-column width
 * rebuilds from the same members without reading again. Reporting a payment opens a dialog whose
 * callback calls cargar(), so a new report appears through the same path. Errands go through a
 * model and a painting delegate, while reports are ordinary widgets.
 */
#include "app/presentation/screens/flotilla/flotilla_finanzas_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/data/models/flotilla/flotilla_models.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/link_opener.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/flotilla/flotilla_finanzas_reglas.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pildora_texto.h"
#include "app/presentation/widgets/pintura_tarjeta.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace korvel::ui {

using core::json::Json;
using theme::Rol;
namespace ff = finanzas_flotilla;

namespace {

QLabel* texto(const QString& t, int puntos, core::FontWeight peso, Rol color, const QString& nombre = {}) {
    return etiquetaFormulario(t, puntos, peso, color, nombre);
}

QFrame* tarjeta(const QString& nombre) {
    return tarjetaFormulario(nombre);
}

// Carries what the background work read to its completion, so the work itself writes no member of
// the screen. `flotilla` stays empty when there is no user or no fleet matches.
struct Lectura {
    std::optional<Json> flotilla;
    std::vector<Json> mandados;
    std::vector<Json> reportes;
};

// takeAt() hands each item over to the caller, so the loop has to delete it as well as deal with
// what it holds.
void vaciar(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // deleteLater() waits for the event loop, so without hide() the old widgets would stay
            // visible among the new ones until then.
            w->hide();
            w->deleteLater();
        } else if (QLayout* l = item->layout()) {
            // A nested layout is its own item: this empties it, and the delete below then frees
            // it. Spacers hold neither a widget nor a layout and are simply deleted.
            vaciar(l);
        }
        delete item;
    }
}

} // namespace

int MandadosFlotillaModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent reports none.
    return parent.isValid() ? 0 : static_cast<int>(_mandados.size());
}

// Views and tests that ask for text get just the folio; the delegate does not use this and reads
// the errand's JSON from the model.
QVariant MandadosFlotillaModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) {
        return {};
    }
    return ff::mandado(mandado(index.row()), _flotilla).folio;
}

// The fleet travels with the errands because each entry shows its commission. Both change inside
// one model reset, so a view never pairs new errands with the old fleet.
void MandadosFlotillaModel::setMandados(std::vector<Json> mandados, Json flotilla) {
    beginResetModel();
    _mandados = std::move(mandados);
    _flotilla = std::move(flotilla);
    endResetModel();
}

QSize MandadoFlotillaDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // As wide as the list shows it.
    return {std::max(option.rect.width(), 1), kAlto};
}

void MandadoFlotillaDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The cast is unchecked, so this delegate works solely on a view whose model is
    // MandadosFlotillaModel itself; a proxy model in between would break it.
    const auto* modelo = static_cast<const MandadosFlotillaModel*>(index.model());
    const ff::Mandado m = ff::mandado(modelo->mandado(index.row()), modelo->flotilla());
    // The painter is shared with the view's other rows, so its settings are put back at the end.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The offsets below count from this inset rectangle. The lowest text ends 46 + 22 = 68 under
    // its top, and the two 8-pixel margins bring that to 84, so a change to the offsets has to be
    // checked against `kAlto`.
    const QRectF r = QRectF(option.rect).adjusted(12, 8, -12, -8);
    // Built at the first paint and reused, since this runs again for every visible row.
    static const QFont negrita = core::AppFonts::font(14, core::FontWeight::bold);
    static const QFont chica = core::AppFonts::font(12);
    static const QFont cifra = core::AppFonts::font(12, core::FontWeight::semiBold);
    pintura::linea(*p, QRectF(r.left(), r.top(), r.width() * 0.5, 20), m.folio, negrita,
                   theme::color(Rol::textoPrincipal));
    pintura::linea(*p, QRectF(r.center().x(), r.top(), r.width() / 2, 20), m.fecha, chica,
                   theme::color(Rol::textoSecundario), Qt::AlignRight | Qt::AlignVCenter);
    pintura::linea(*p, QRectF(r.left(), r.top() + 22, r.width() * 0.6, 18), m.asignado, chica,
                   theme::color(Rol::textoMedio));
    pintura::linea(*p, QRectF(r.left() + r.width() * 0.6, r.top() + 22, r.width() * 0.4, 18), m.metodo, chica,
                   theme::color(Rol::textoSecundario), Qt::AlignRight | Qt::AlignVCenter);
    // Three equal columns: a row 624 wide leaves 600 after the margins, so the figures start at 0,
    // 200 and 400 from the left edge.
    const double tercio = r.width() / 3;
    const double y = r.top() + 46;
    const std::array<std::tuple<QString, QString, Rol>, 3> cifras = {
        std::tuple{QStringLiteral("Flete:"), m.flete, Rol::textoPrincipal},
        std::tuple{QStringLiteral("Korvel:"), m.korvel, Rol::peligro},
        std::tuple{QStringLiteral("Ganancia:"), m.ganancia, Rol::exito}};
    for (size_t i = 0; i < cifras.size(); ++i) {
        const auto& [etiqueta, valor, color] = cifras[i];
        const QRectF caja(r.left() + tercio * static_cast<double>(i), y, tercio, 22);
        pintura::linea(*p, caja, etiqueta + QStringLiteral(" ") + valor, cifra, theme::color(color));
    }
    // Drawn at the bottom of the full row rather than of the inset rectangle, so it separates this
    // entry from the next.
    pintura::divisor(*p, r.left(), r.right(), option.rect.bottom(), theme::color(Rol::lineaFina));
    p->restore();
}

// Sets up the parts that outlast a reload: the header, the spinner page, an empty body and the
// errand model. The body's content is left to construir().
FlotillaFinanzasScreen::FlotillaFinanzasScreen(Servicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("FlotillaFinanzasScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#FlotillaFinanzasScreen { background: @fondoPagina; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    _cabecera = new PageHeader(QStringLiteral("Finanzas de Flotilla"), this);
    _actualizar = accionCabecera(QStringLiteral("actualizarFinanzas"), QStringLiteral("Actualizar"), "refresh",
                                 Rol::primario, _cabecera);
    connect(_actualizar, &QToolButton::clicked, this, &FlotillaFinanzasScreen::cargar);
    _cabecera->layout()->addWidget(_actualizar);
    col->addWidget(_cabecera);
    auto* pila = new QWidget(this);
    _estados = new QStackedLayout(pila);
    _rueda = new QWidget(pila);
    auto* r = new QVBoxLayout(_rueda);
    r->addWidget(new RuedaCarga(theme::color(Rol::primario), 36, _rueda), 0, Qt::AlignCenter);
    _estados->addWidget(_rueda);
    _cuerpo = new QWidget(pila);
    // Constructing the layout with the widget installs it there. construir() later casts this
    // layout to QVBoxLayout, so its type must stay in step with that cast.
    new QVBoxLayout(_cuerpo);
    _cuerpo->layout()->setContentsMargins(0, 0, 0, 0);
    _estados->addWidget(_cuerpo);
    col->addWidget(pila, 1);
    // Owned by the screen and not by the list, because the list is thrown away with each rebuild.
    _modelo = new MandadosFlotillaModel(this);
    _estados->setCurrentWidget(_rueda);
    // A zero timer delays the first load until the event loop runs, after the constructor has
    // returned. The spinner is what shows until then.
    QTimer::singleShot(0, this, &FlotillaFinanzasScreen::cargar);
}

// Serves the first load, the refresh button and the reload after a sent report. It shows the
// spinner and hides the refresh button, which keeps a second load from being started there while
// one is running.
void FlotillaFinanzasScreen::cargar() {
    // While this is set, resizeEvent() leaves the body alone; construir() will look at the width
    // once the data is in.
    _cargando = true;
    _estados->setCurrentWidget(_rueda);
    _actualizar->setVisible(false);
    // Read here and captured by value, so the work uses the user and fleet id as they were when
    // the load began.
    const auto backend = _s.backend;
    const std::optional<QString> usuario = _s.usuario ? _s.usuario() : std::nullopt;
    const std::optional<QString> conocida = _idFlotilla;
    enSegundoPlano(
        this,
        [backend, usuario, conocida] {
            Lectura l;
            // Starts from the id found by an earlier load, which still serves when there is no
            // user or the query finds no fleet.
            std::optional<QString> id = conocida;
            if (usuario && !usuario->isEmpty()) {
                l.flotilla =
                    backend->from("flotillas").select("*").eq("id_administrador", *usuario).limit(1).maybeSingle();
                if (l.flotilla) {
                    id = QString::fromStdString(l.flotilla->value("id", std::string()));
                }
            }
            // With no fleet id neither list is queried, and the result goes back with both empty.
            if (id && !id->isEmpty()) {
                const Json v = backend->from("ventas")
                                   .select("id_venta, folio, total, costo_envio, ganancia_flotilla, pago_repartidor, "
                                           "metodo_pago, creado_en, id_repartidor, profiles(display_name)")
                                   .eq("id_flotilla", *id)
                                   .eq("estado_pedido", "entregado")
                                   .order("creado_en", false)
                                   .execute();
                const Json liq = backend->from("liquidaciones_flotilla")
                                     .select("*")
                                     .eq("id_flotilla", *id)
                                     .order("creado_en", false)
                                     .execute();
                l.mandados.assign(v.begin(), v.end());
                l.reportes.assign(liq.begin(), liq.end());
            }
            return l;
        },
        [this](const Resultado<Lectura>& r) {
            if (!r.ok()) {
                // The members are not touched on failure, so construir() below draws again what
                // the last successful load left.
                SnackBar::show(this, QStringLiteral("Error al cargar datos financieros: ") + r.error,
                               SnackBar::Kind::error);
            } else {
                // No fleet row means the earlier fleet and id are kept rather than cleared.
                if (r.valor->flotilla) {
                    _flotilla = *r.valor->flotilla;
                    _idFlotilla = QString::fromStdString(_flotilla.value("id", std::string()));
                }
                if (_idFlotilla && !_idFlotilla->isEmpty()) {
                    _mandados = r.valor->mandados;
                    _reportes = r.valor->reportes;
                    // Summed once per load, so rebuilding after a resize does not parse every
                    // errand again for the total.
                    _ganancias = ff::ganancias(_mandados);
                }
            }
            // Cleared after success and failure alike; left set, it would stop the layout from
            // ever following the width again.
            _cargando = false;
            construir();
        });
}

void FlotillaFinanzasScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rebuilds just when the width crosses the threshold, not at every resize step: two columns
    // shown and still wide enough means no work. The id test matters because the page without a
    // fleet returns from construir() before `_dosColumnas` is updated.
    if (!_cargando && _idFlotilla && (width() >= kAnchoDosColumnas) != _dosColumnas) {
        construir();
    }
}

// Returns a new widget without a parent; the layout that construir() adds it to takes it over.
QWidget* FlotillaFinanzasScreen::resumen() {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    const ff::Deuda d = ff::deuda(_flotilla);
    // Captures by reference, which holds because it is called only inside this function. Each card
    // repeats the object names "valor" and "linea", so a lookup has to start from the card and not
    // from the screen.
    const auto tarjetaResumen = [&](const QString& nombre, const QString& titulo, const QString& valor,
                                    const QString& linea, Rol colorLinea) {
        auto* t = tarjeta(nombre);
        auto* c = new QVBoxLayout(t);
        c->setContentsMargins(16, 12, 16, 12);
        c->setSpacing(2);
        c->addWidget(texto(titulo, 11, core::FontWeight::extraBold, Rol::textoSecundario));
        c->addWidget(texto(valor, 22, core::FontWeight::extraBold, Rol::textoPrincipal, QStringLiteral("valor")));
        c->addWidget(texto(linea, 12, core::FontWeight::semiBold, colorLinea, QStringLiteral("linea")));
        col->addWidget(t);
    };
    tarjetaResumen(QStringLiteral("deudaFlotilla"), QStringLiteral("DEUDA CON KORVEL"), d.monto, d.linea, d.color);
    tarjetaResumen(QStringLiteral("gananciasFlotilla"), QStringLiteral("GANANCIAS FLOTILLA"),
                   ff::pesos(_ganancias) + QStringLiteral(" MXN"), QStringLiteral("Flete neto recaudado"),
                   Rol::textoSecundario);
    tarjetaResumen(QStringLiteral("enviosFlotilla"), QStringLiteral("ENVÍOS ENTREGADOS"),
                   QString::number(_mandados.size()), QStringLiteral("Mandados finalizados"), Rol::textoSecundario);
    auto* reportar = new QPushButton(core::MaterialIcon("upload_file").icon(18, theme::color(Rol::textoInverso)),
                                     QStringLiteral("Reportar Pago de Deuda"));
    reportar->setObjectName(QStringLiteral("reportarPago"));
    reportar->setMinimumHeight(48);
    reportar->setMaximumWidth(400);
    theme::aplicarEstilo(reportar, theme::Estilo::botonPrimario);
    // The returned dialog can be ignored because it deletes itself on closing.
    connect(reportar, &QPushButton::clicked, this, [this] { (void)abrirModalReportarPago(); });
    col->addWidget(reportar);
    return w;
}

// Appears in the two-column layout alone; the narrow one leaves these settings out.
QWidget* FlotillaFinanzasScreen::configuracion() {
    auto* t = tarjeta(QStringLiteral("configuracionFlotilla"));
    auto* c = new QVBoxLayout(t);
    c->setContentsMargins(16, 12, 16, 12);
    c->addWidget(
        texto(QStringLiteral("CONFIGURACIÓN FINANCIERA"), 11, core::FontWeight::extraBold, Rol::textoSecundario));
    const auto fila = [&](const QString& etiqueta, const QString& valor, const QString& nombre) {
        auto* h = new QHBoxLayout;
        h->addWidget(texto(etiqueta, 13, core::FontWeight::regular, Rol::textoMedio), 1);
        h->addWidget(texto(valor, 13, core::FontWeight::bold, Rol::textoPrincipal, nombre));
        c->addLayout(h);
    };
    fila(QStringLiteral("Comisión fija Korvel por envío"),
         ff::pesos(data::FlotillaModel::fromJson(_flotilla).comisionKorvelMonto) + QStringLiteral(" MXN"),
         QStringLiteral("comisionKorvel"));
    // The percentage is shown as stored, without scaling: 12.5 reads "12.50%".
    fila(QStringLiteral("Porcentaje comisión de flete flotilla"),
         core::formatFixed(data::FlotillaModel::fromJson(_flotilla).comisionFlotillaPorcentaje, 2) +
             QStringLiteral("%"),
         QStringLiteral("comisionFlotilla"));
    return t;
}

// Builds both tabs at once and lets the buttons switch between finished pages. Pages must be added
// in the order of the buttons, errands first, because a button's index is also used as the page
// index.
QWidget* FlotillaFinanzasScreen::pestanas() {
    auto* caja = tarjeta(QStringLiteral("detalleContable"));
    // A fixed height makes each page scroll inside the card, so a long errand list does not
    // stretch the screen.
    caja->setFixedHeight(500);
    auto* col = new QVBoxLayout(caja);
    col->setContentsMargins(8, 8, 8, 8);
    auto* barra = new QHBoxLayout;
    auto* paginas = new QStackedWidget;
    paginas->setObjectName(QStringLiteral("paginasFinanzas"));
    std::vector<std::pair<QString, QPushButton*>> botones;
    for (const auto& [id, titulo] : {std::pair{QStringLiteral("mandados"), QStringLiteral("Mandados")},
                                     std::pair{QStringLiteral("liquidaciones"), QStringLiteral("Liquidaciones")}}) {
        auto* b = new QPushButton(titulo);
        b->setObjectName(QStringLiteral("pestana_%1").arg(id));
        b->setMinimumHeight(40);
        b->setCheckable(true);
        barra->addWidget(b, 1);
        botones.emplace_back(id, b);
    }
    col->addLayout(barra);

    // Errands: painted, however many the fleet delivered.
    if (_mandados.empty()) {
        auto* vacio = texto(QStringLiteral("No hay mandados finalizados registrados."), 13, core::FontWeight::regular,
                            Rol::textoSecundario, QStringLiteral("sinMandados"));
        vacio->setAlignment(Qt::AlignCenter);
        paginas->addWidget(vacio);
        // The list of an earlier build goes away with the old body, so the pointer is cleared when
        // no new list replaces it.
        _lista = nullptr;
    } else {
        _modelo->setMandados(_mandados, _flotilla);
        _lista = new QListView;
        _lista->setObjectName(QStringLiteral("listaMandados"));
        _lista->setModel(_modelo);
        // A view does not own its delegate, so the list is made its parent and the two are deleted
        // together.
        _lista->setItemDelegate(new MandadoFlotillaDelegate(_lista));
        // Every row has the same height, so the view can measure one and skip the rest, which
        // matters with many errands.
        _lista->setUniformItemSizes(true);
        // Lays the rows out again when the list is resized; the delegate takes its width from the
        // list, so rows would otherwise keep the old one.
        _lista->setResizeMode(QListView::Adjust);
        _lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _lista->setFrameShape(QFrame::NoFrame);
        _lista->setSelectionMode(QAbstractItemView::NoSelection);
        _lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        _lista->setStyleSheet(theme::hoja("QListView { background: transparent; }"));
        paginas->addWidget(_lista);
    }
    // Reports: few, each with its receipt.
    auto* reportes = new QWidget;
    reportes->setObjectName(QStringLiteral("listaReportes"));
    reportes->setStyleSheet(theme::hoja("#listaReportes { background: @superficie; }"));
    auto* r = new QVBoxLayout(reportes);
    r->setContentsMargins(8, 4, 8, 4);
    if (_reportes.empty()) {
        auto* vacio = texto(QStringLiteral("No hay reportes de pago registrados."), 13, core::FontWeight::regular,
                            Rol::textoSecundario, QStringLiteral("sinReportes"));
        vacio->setAlignment(Qt::AlignCenter);
        r->addWidget(vacio);
    }
    for (size_t i = 0; i < _reportes.size(); ++i) {
        const ff::Reporte rep = ff::reporte(_reportes[i]);
        auto* fila = new QWidget;
        fila->setObjectName(QStringLiteral("reporte_%1").arg(i));
        auto* h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 6, 0, 6);
        auto* datos = new QVBoxLayout;
        datos->addWidget(texto(rep.monto, 14, core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("monto")));
        datos->addWidget(texto(rep.fecha, 12, core::FontWeight::regular, Rol::textoSecundario));
        h->addLayout(datos, 1);
        // Anything but an approved report gets the warning colour, whatever its label says.
        const Rol color = rep.aprobado ? Rol::exito : Rol::aviso;
        auto* chip = pildoraTexto(rep.estado, color, QStringLiteral("estado"));
        h->addWidget(chip, 0, Qt::AlignVCenter);
        // A report without a receipt address gets no button at all.
        if (!rep.urlComprobante.isEmpty()) {
            auto* ver = new QPushButton(QStringLiteral("Ver Comprobante"));
            ver->setObjectName(QStringLiteral("verComprobante"));
            ver->setMinimumHeight(40);
            theme::aplicarEstilo(ver, theme::Estilo::botonSecundario);
            // `rep` ends with this turn of the loop, so the click handler needs its own copy of
            // the address.
            const QString url = rep.urlComprobante;
            connect(ver, &QPushButton::clicked, this, [this, url] { abrirComprobante(url); });
            h->addWidget(ver);
        }
        r->addWidget(fila);
    }
    r->addStretch(1);
    paginas->addWidget(areaDesplazable(reportes, QStringLiteral("desplazableReportes")));
    col->addWidget(paginas, 1);
    // Captures the page stack and the button list by value because the click handlers run long
    // after this function has returned. The pointers inside stay valid for them, since buttons and
    // pages belong to the same card.
    const auto elegir = [this, paginas, botones](const QString& id) {
        // Kept in the screen, so a reload or a change of columns reopens the tab the user was on.
        _pestana = id;
        for (size_t i = 0; i < botones.size(); ++i) {
            const bool activa = botones[i].first == id;
            // A click toggles a checkable button by itself, so clicking the active tab would
            // uncheck it; setting the state here for both buttons undoes that.
            botones[i].second->setChecked(activa);
            theme::aplicarEstilo(botones[i].second, activa ? theme::Estilo::chipSeleccionado : theme::Estilo::chip);
            if (activa) {
                paginas->setCurrentIndex(static_cast<int>(i));
            }
        }
    };
    for (const auto& [id, b] : botones) {
        // `id = id` makes a new captured variable, because C++17 does not let a lambda capture a
        // structured binding directly.
        connect(b, &QPushButton::clicked, this, [elegir, id = id] { elegir(id); });
    }
    // Applies the remembered tab to the new widgets, which start unchecked and unstyled.
    elegir(_pestana);
    return caja;
}

// Goes through the button's click, so it takes the same path as the user. Without such a button,
// as before the first load ends or when no fleet is linked, nothing happens.
void FlotillaFinanzasScreen::mostrarPestana(const QString& pestana) {
    if (auto* b = findChild<QPushButton*>(QStringLiteral("pestana_%1").arg(pestana))) {
        b->click();
    }
}

// Builds the whole body from the members and reads nothing from the backend, so it can run after a
// load or a resize. The old content has to be emptied first, or the new widgets would be added
// below it.
void FlotillaFinanzasScreen::construir() {
    vaciar(_cuerpo->layout());
    _estados->setCurrentWidget(_cuerpo);
    auto* col = static_cast<QVBoxLayout*>(_cuerpo->layout());
    if (!_idFlotilla || _idFlotilla->isEmpty()) {
        _cabecera->setTitle(QStringLiteral("Finanzas de Flotilla"));
        _actualizar->setVisible(false);
        col->addStretch(1);
        auto* a = texto(QStringLiteral("No se encontró una flotilla vinculada a tu cuenta."), 16,
                        core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("sinFlotilla"));
        a->setAlignment(Qt::AlignCenter);
        col->addWidget(a);
        auto* b = texto(QStringLiteral("Esta pantalla solo está disponible para gestores principales de flotillas "
                                       "locales."),
                        13, core::FontWeight::regular, Rol::textoSecundario);
        b->setAlignment(Qt::AlignCenter);
        col->addWidget(b);
        col->addStretch(1);
        return;
    }
    const QString nombre = QString::fromStdString(_flotilla.value("nombre", std::string())).trimmed();
    // A missing name and one made of spaces both end up empty after trimming and give "Mi
    // Flotilla".
    _cabecera->setTitle(QStringLiteral("Finanzas — ") + (nombre.isEmpty() ? QStringLiteral("Mi Flotilla") : nombre));
    _actualizar->setVisible(true);
    // Records the layout being built; resizeEvent() compares against it to decide whether another
    // build is needed.
    _dosColumnas = width() >= kAnchoDosColumnas;
    if (_dosColumnas) {
        auto* fila = new QHBoxLayout;
        fila->setContentsMargins(16, 16, 16, 16);
        fila->setSpacing(16);
        auto* izquierda = new QWidget;
        auto* i = new QVBoxLayout(izquierda);
        i->setContentsMargins(0, 0, 0, 0);
        i->addWidget(resumen());
        i->addWidget(configuracion());
        i->addStretch(1);
        // The summary takes two fifths of the width and the tabs three. Only the summary column
        // gets a scroll area, as the tabs scroll inside their own card.
        fila->addWidget(areaDesplazable(izquierda, QStringLiteral("columnaResumen")), 2);
        auto* derecha = new QVBoxLayout;
        derecha->addWidget(pestanas());
        derecha->addStretch(1);
        fila->addLayout(derecha, 3);
        col->addLayout(fila, 1);
    } else {
        // The narrow layout stacks the summary over the tabs in one scrolling column.
        auto* columna = new QWidget;
        auto* c = new QVBoxLayout(columna);
        c->setContentsMargins(16, 16, 16, 16);
        c->setSpacing(14);
        c->addWidget(resumen());
        c->addWidget(pestanas());
        c->addStretch(1);
        col->addWidget(areaDesplazable(columna, QStringLiteral("columnaFinanzas")), 1);
    }
}

// Returns nullptr when no fleet is known, because a report has to carry the fleet's id; callers
// must allow for that.
ModalSubirComprobante* FlotillaFinanzasScreen::abrirModalReportarPago() {
    if (!_idFlotilla || _idFlotilla->isEmpty()) {
        return nullptr;
    }
    QPointer<FlotillaFinanzasScreen> yo(this);
    // The 0 means no suggested amount, so the field starts empty. The callback holds a QPointer
    // because the dialog runs it after closing, when the screen may no longer exist.
    return ModalSubirComprobante::mostrar(this, ModalSubirComprobante::Cuenta::flotilla, *_idFlotilla, _s.comprobante,
                                          0, [yo] {
                                              if (yo) {
                                                  yo->cargar();
                                              }
                                          });
}

void FlotillaFinanzasScreen::abrirComprobante(const QString& direccion) {
    // Strict parsing rejects a malformed address instead of repairing it, and such an address is
    // dropped without a message, as is an empty one.
    const QUrl url(direccion, QUrl::StrictMode);
    if (!url.isValid()) {
        return;
    }
    // The order matters: the address rule is tested first, so a refused address never reaches the
    // opener. A refusal, an absent opener and a failed opening all give the same message.
    if (!ff::comprobanteAbrible(url) || !_s.enlaces || !_s.enlaces->open(url)) {
        SnackBar::show(this, QStringLiteral("No se pudo abrir el comprobante."), SnackBar::Kind::error, 4000);
    }
}

} // namespace korvel::ui
