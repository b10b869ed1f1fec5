/*
 * Builds the page for entering one ledger transaction and saves it. The state lives in `_form`: a
 * widget's handler writes the user's choice into it and then calls `refrescar`, which redraws the
 * page from the form and the ledger. The ledger's `changed` signal leads to the same redraw. The
 * amount and comment fields are the exception, since `refrescar` leaves their text alone. Saving
 * reads those two fields once more, asks the form whether it may be saved, locks the button and
 * waits for the ledger's answer, which either unlocks the page for another try or closes it.
 */
#include "app/presentation/screens/erp/transacciones/erp_transaccion_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/id_derivado.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "app/presentation/screens/erp/transacciones/hoja_seleccion_cuenta.h"
#include "app/presentation/screens/erp/transacciones/tile_categoria.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/erp_calculadora_modal.h"
#include "app/presentation/screens/erp/widgets/erp_comprobantes_picker.h"
#include "app/presentation/screens/erp/widgets/erp_etiquetas_selector.h"
#include "app/presentation/screens/erp/widgets/modal_reparto_prorrateo.h"
#include "app/presentation/screens/erp/widgets/piezas_erp.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace korvel::ui::erp {

namespace {

using theme::Rol;

// From this window width on, the body is capped at kAnchoCuerpo: a 749 px window uses its full
// width, a 750 px one gets a centred column of at most 560 px.
constexpr int kAnchoDialogo = 750;
constexpr int kAnchoCuerpo = 560;

// The stored value and its label. The value goes to the form, is compared with the form's method
// in refrescar and ends the button's object name, as in "metodo_efectivo".
const std::array<std::pair<const char*, const char*>, 3> kMetodos{
    {{"efectivo", "Efectivo"}, {"tarjeta", "Tarjeta"}, {"transferencia", "Transferencia"}}};
// The index is the number of days back from today, the same `n` that the quick date buttons hand
// to the form.
const std::array<const char*, 3> kFechasRapidas{"hoy", "ayer", "hace dos días"};

QLabel* encabezado(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(14, core::FontWeight::bold));
    return l;
}

QPushButton* chip(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    // The page's style sheet selects chips by this property, so the object name stays free and may
    // repeat, as it does for the subcategory chips.
    b->setProperty("erpChip", true);
    b->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Qt does not re-evaluate property selectors when a dynamic property changes, so the widget has to
// be unpolished and polished again to change its look. The early return spares that work when
// nothing changes. The isValid test lets a first call with false through; an unset property also
// reads as false and would otherwise stay unset.
void marcar(QWidget* w, bool seleccionado) {
    if (w->property("seleccionado").toBool() == seleccionado && w->property("seleccionado").isValid()) {
        return;
    }
    w->setProperty("seleccionado", seleccionado);
    w->style()->unpolish(w);
    w->style()->polish(w);
}

// The grid's identity: ids and what each tile shows, in order.
QStringList firmaDe(const std::vector<domain::ErpCategoria>& categorias) {
    // One entry per category, such as "c1|Renta|home|rojo". A rename, a new icon, a new colour or
    // another order therefore changes the signature just as an added category does.
    QStringList firma;
    firma.reserve(static_cast<qsizetype>(categorias.size()));
    for (const domain::ErpCategoria& c : categorias) {
        firma << c.idCategoriaErp + u'|' + c.nombre + u'|' + c.icono + u'|' + c.color;
    }
    return firma;
}

// The signed-in profile's business, else the ledger's.
QString idNegocioProveedores(const ServiciosTransaccion& s) {
    // The tests run from left to right, so each dereference is reached after its check. An empty
    // id counts as missing, and without a ledger the result is an empty string, on which the
    // constructor starts no supplier listener.
    if (s.perfil && s.perfil->profile() && s.perfil->profile()->idNegocio &&
        !s.perfil->profile()->idNegocio->isEmpty()) {
        return *s.perfil->profile()->idNegocio;
    }
    return s.erp ? s.erp->idNegocio().value_or(QString()) : QString();
}

} // namespace

// The order matters: the widgets are built first, then the form is prepared with the ledger's
// categories, and then the fields and the rest are filled from it. refrescar uses widgets from
// both the bar and the body, so it can't run before they exist. The form receives the time and one
// new id when the page is created.
ErpTransaccionScreen::ErpTransaccionScreen(ServiciosTransaccion servicios, const AperturaTransaccion& apertura,
                                           QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _form(apertura, core::Clock::now(), core::nuevoId()) {
    setObjectName(QStringLiteral("ErpTransaccionScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    aplicarHojaConsola(this);
    // setStyleSheet replaces the whole sheet, so the page's rules are appended to the one the
    // widget already has.
    setStyleSheet(styleSheet() +
                  theme::hoja("#ErpTransaccionScreen { background: @fondoCajon; }"
                              "#barraTransaccion { background: @panelOscuro; }"
                              "QPushButton#chipCuenta { background: @textoInverso(18); border: 1px solid "
                              "@textoInverso(30); border-radius: 18px; padding: 4px 10px; }"
                              "QPushButton#chipCuenta:hover { background: @textoInverso(30); }"
                              "QLineEdit#campoMonto { background: transparent; border: none; border-bottom: 2px "
                              "solid @textoFuerte; border-radius: 0; color: @textoInverso; padding: 4px; }"
                              "QLineEdit#campoMonto:focus { border-bottom: 2px solid @primarioClaro; }"
                              "QLabel#signoMonto, QLabel#monedaMonto { color: @textoTenue; }"
                              "QPushButton[erpChip=\"true\"] { background: @panelOscuro; color: @textoTenue; "
                              "border: 1px solid @textoFuerte; border-radius: 16px; padding: 7px 14px; }"
                              "QPushButton[erpChip=\"true\"][seleccionado=\"true\"] { background: @primarioClaro; "
                              "color: @textoInverso; border: 1px solid @primarioClaro; }"
                              "QPushButton[fechaRapida=\"true\"] { border-radius: 12px; padding: 6px 12px; }"
                              "QPushButton#enlaceSubcategoria { background: transparent; color: @primarioTenue; "
                              "border: none; padding: 4px; }"
                              "QPushButton#guardarTransaccion { background: @primarioClaro; color: @textoInverso; "
                              "border: none; border-radius: 14px; min-height: 50px; max-height: 50px; }"
                              "QPushButton#guardarTransaccion:disabled { background: @primarioClaro(120); }"
                              "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }") +
                  theme::hojaBarrasDesplazamiento(theme::hoja("@textoInverso(40)"), theme::hoja("@textoInverso(90)")));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(construirBarra());
    v->addWidget(construirCuerpo(), 1);

    // Stays empty until a configuration is loaded; the ledger then resolves the default group
    // without a preference.
    std::optional<QString> predeterminado;
    if (_s.configuracion && _s.configuracion->configuracion()) {
        predeterminado = _s.configuracion->configuracion()->idGrupoPredeterminado;
    }
    if (_s.erp) {
        _form.preparar(_s.erp->categorias(), _s.erp->resolveDefaultGrupoId(predeterminado));
        // With the page as receiver, Qt drops the connection when the page is destroyed, so the
        // ledger may outlive it.
        connect(_s.erp.get(), &ErpProvider::changed, this, &ErpTransaccionScreen::refrescar);
    }
    // These two texts are set here and not in refrescar, so a ledger change that arrives while the
    // user types does not overwrite the field or move its cursor.
    _monto->setText(_form.montoTexto());
    _comentario->setText(_form.comentario());
    refrescar();
    if (const QString negocio = idNegocioProveedores(_s); _s.proveedores && !negocio.isEmpty()) {
        _s.proveedores->startEscuchaProveedores(negocio);
    }
}

ErpTransaccionScreen::~ErpTransaccionScreen() = default;

// The business a transaction is saved under: the profile's active one, else the ledger's, else an
// empty string. It differs from idNegocioProveedores, which starts from the `idNegocio` held in
// the profile itself.
QString ErpTransaccionScreen::idNegocio() const {
    if (_s.perfil) {
        if (const auto activo = _s.perfil->idNegocioActivo(); activo && !activo->isEmpty()) {
            return *activo;
        }
    }
    return _s.erp ? _s.erp->idNegocio().value_or(QString()) : QString();
}

QWidget* ErpTransaccionScreen::construirBarra() {
    auto* barra = new QWidget;
    barra->setObjectName(QStringLiteral("barraTransaccion"));
    barra->setAttribute(Qt::WA_StyledBackground, true);
    auto* fila = new QHBoxLayout(barra);
    fila->setContentsMargins(8, 8, 12, 8);
    fila->setSpacing(8);
    auto* volver = botonIconoConsola("arrow_back", QStringLiteral("volver"), QStringLiteral("Volver"), 44);
    connect(volver, &QToolButton::clicked, this, &ErpTransaccionScreen::cerrar);
    fila->addWidget(volver);
    // Created empty; refrescar puts the form's title in it.
    _titulo = tituloConsola(QString(), 18);
    _titulo->setObjectName(QStringLiteral("tituloTransaccion"));
    fila->addWidget(_titulo, 1);
    _chipCuenta = new QPushButton;
    _chipCuenta->setObjectName(QStringLiteral("chipCuenta"));
    _chipCuenta->setCursor(Qt::PointingHandCursor);
    // The button has no text of its own: its content is an icon, a label and an arrow in this
    // layout, which is why refrescar has to work out its width.
    auto* h = new QHBoxLayout(_chipCuenta);
    h->setContentsMargins(10, 4, 6, 4);
    h->setSpacing(6);
    _iconoCuenta = new QLabel;
    // The labels cover the button, so they let the mouse through; otherwise a press on the icon or
    // the name could miss the button beneath.
    _iconoCuenta->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(_iconoCuenta);
    _textoCuenta = new QLabel;
    _textoCuenta->setObjectName(QStringLiteral("textoCuenta"));
    _textoCuenta->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    _textoCuenta->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(_textoCuenta);
    auto* flecha = new QLabel;
    flecha->setPixmap(core::MaterialIcon("arrow_drop_down").pixmap(20, theme::color(Rol::textoTenue)));
    flecha->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(flecha);
    _chipCuenta->setMinimumHeight(36);
    connect(_chipCuenta, &QPushButton::clicked, this, &ErpTransaccionScreen::abrirSelectorCuenta);
    fila->addWidget(_chipCuenta);
    return barra;
}

// Creates the sections from top to bottom and stores the widgets that refrescar fills later. Grid
// tiles, subcategory chips and date texts are still missing when it returns, because they depend
// on the form, the ledger or the current day.
QWidget* ErpTransaccionScreen::construirCuerpo() {
    _columna = new QWidget;
    _columna->setObjectName(QStringLiteral("cuerpoTransaccion"));
    auto* col = new QVBoxLayout(_columna);
    col->setContentsMargins(20, 20, 20, 28);
    col->setSpacing(14);
    col->addWidget(seccionMonto());

    col->addSpacing(6);
    col->addWidget(encabezado(QStringLiteral("Categorías")));
    _rejilla = new QWidget;
    _rejilla->setObjectName(QStringLiteral("rejillaCategorias"));
    // Not stored in a member: refrescarCategorias reaches the layout through `_rejilla->layout()`.
    new FlowLayout(_rejilla, 8, 8);
    col->addWidget(_rejilla);

    _seccionSub = new QWidget;
    _seccionSub->setObjectName(QStringLiteral("seccionSubcategorias"));
    auto* vs = new QVBoxLayout(_seccionSub);
    vs->setContentsMargins(0, 0, 0, 0);
    vs->setSpacing(8);
    auto* cabSub = new QHBoxLayout;
    _tituloSub = encabezado(QString());
    _tituloSub->setObjectName(QStringLiteral("tituloSubcategorias"));
    cabSub->addWidget(_tituloSub, 1);
    auto* masSub = new QPushButton(QStringLiteral("+ Subcategoría"));
    masSub->setObjectName(QStringLiteral("enlaceSubcategoria"));
    masSub->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    masSub->setCursor(Qt::PointingHandCursor);
    connect(masSub, &QPushButton::clicked, this, [this] { abrirFormularioCategoria(true); });
    cabSub->addWidget(masSub);
    vs->addLayout(cabSub);
    // The chips sit in a single row that scrolls sideways, so a long list of subcategories does
    // not make the page taller or wider.
    auto* filaSub = new QWidget;
    _chipsSub = new QHBoxLayout(filaSub);
    _chipsSub->setContentsMargins(0, 0, 0, 0);
    _chipsSub->setSpacing(8);
    auto* scrollSub = new QScrollArea;
    scrollSub->setWidget(filaSub);
    scrollSub->setWidgetResizable(true);
    scrollSub->setFrameShape(QFrame::NoFrame);
    scrollSub->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollSub->setFixedHeight(44);
    vs->addWidget(scrollSub);
    col->addWidget(_seccionSub);

    col->addWidget(seccionFechas());
    col->addWidget(encabezado(QStringLiteral("Método de Pago")));
    col->addWidget(seccionMetodos());

    // The tags make a round trip: the selector reports its list, the form keeps it, and refrescar
    // hands the form's list back to the selector. The receipts picker below works the same way.
    _etiquetas = new ErpEtiquetasSelector(
        _form.etiquetas(),
        [this](const QStringList& etiquetas) {
            _form.setEtiquetas(etiquetas);
            refrescar();
        },
        ErpEtiquetasSelector::sugerenciasTransaccion());
    col->addWidget(_etiquetas);

    col->addWidget(encabezado(QStringLiteral("Comentario")));
    _comentario = new QLineEdit;
    _comentario->setObjectName(QStringLiteral("campoComentario"));
    _comentario->setPlaceholderText(QStringLiteral("Pago parcial, notas o referencia..."));
    // textEdited reports the user's edits and not setText, so filling the field from the form does
    // not write back into the form.
    connect(_comentario, &QLineEdit::textEdited, this, [this](const QString& t) { _form.setComentario(t); });
    col->addWidget(_comentario);

    _comprobantes = new ErpComprobantesPicker(
        _form.comprobantes(),
        [this](const QStringList& comprobantes) {
            _form.setComprobantes(comprobantes);
            refrescar();
        },
        _s.comprobantes, _s.archivos);
    col->addWidget(_comprobantes);

    col->addSpacing(10);
    _guardar = new QPushButton(QStringLiteral("Guardar Transacción"));
    _guardar->setObjectName(QStringLiteral("guardarTransaccion"));
    _guardar->setFont(core::AppFonts::font(16, core::FontWeight::bold));
    _guardar->setCursor(Qt::PointingHandCursor);
    _guardar->setMaximumWidth(400);
    _guardar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The layout centres the wheel inside the button. ponerGuardando blanks the caption while the
    // wheel shows, so the two do not overlap.
    auto* hg = new QHBoxLayout(_guardar);
    hg->setContentsMargins(0, 0, 0, 0);
    _rueda = new RuedaCarga(theme::color(Rol::textoInverso), 22);
    _rueda->hide();
    hg->addWidget(_rueda, 0, Qt::AlignCenter);
    connect(_guardar, &QPushButton::clicked, this, &ErpTransaccionScreen::guardarTransaccion);
    // The stretches 1, 100 and 1 give the button nearly all the width until it reaches its maximum
    // of 400; the side stretches then share the rest and centre it. In a column with 520 px
    // inside, about 60 px stay free on each side.
    auto* filaGuardar = new QHBoxLayout;
    filaGuardar->addStretch(1);
    filaGuardar->addWidget(_guardar, 100);
    filaGuardar->addStretch(1);
    col->addLayout(filaGuardar);
    col->addStretch(1);

    // Centres the column in the same way as the save button, with the maximum width that
    // ajustarAncho sets. The frame is needed because a resizable scroll area stretches its direct
    // child to the viewport.
    auto* marco = new QWidget;
    auto* h = new QHBoxLayout(marco);
    h->setContentsMargins(0, 0, 0, 0);
    h->addStretch(1);
    h->addWidget(_columna, 100);
    h->addStretch(1);
    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("scrollTransaccion"));
    _scroll->setWidget(marco);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return _scroll;
}

QWidget* ErpTransaccionScreen::seccionMonto() {
    auto* caja = new QWidget;
    auto* h = new QHBoxLayout(caja);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    h->addStretch(1);
    auto* signo = new QLabel(QStringLiteral("$"));
    signo->setObjectName(QStringLiteral("signoMonto"));
    signo->setFont(core::AppFonts::font(30, core::FontWeight::bold));
    h->addWidget(signo);
    auto* monto = new CampoMonto;
    _monto = monto;
    _monto->setObjectName(QStringLiteral("campoMonto"));
    _monto->setPlaceholderText(QStringLiteral("0"));
    _monto->setFont(core::AppFonts::font(40, core::FontWeight::extraBold));
    _monto->setAlignment(Qt::AlignCenter);
    _monto->setMinimumWidth(180);
    _monto->setMaximumWidth(300);
    // The form keeps the amount as typed text; refrescar then updates the rest of the page and
    // does not rewrite the field being edited.
    connect(monto, &CampoMonto::montoEditado, this, [this](const QString& texto) {
        _form.setMontoTexto(texto);
        refrescar();
    });
    h->addWidget(_monto);
    auto* moneda = new QLabel(QStringLiteral("MXN"));
    moneda->setObjectName(QStringLiteral("monedaMonto"));
    moneda->setFont(core::AppFonts::font(16, core::FontWeight::semiBold));
    h->addWidget(moneda);
    auto* calc =
        botonIconoConsola("calculate", QStringLiteral("abrirCalculadora"), QStringLiteral("Calculadora Integrada"), 44);
    connect(calc, &QToolButton::clicked, this, &ErpTransaccionScreen::abrirCalculadora);
    h->addWidget(calc);
    h->addStretch(1);
    return caja;
}

QWidget* ErpTransaccionScreen::seccionFechas() {
    auto* caja = new QWidget;
    auto* h = new QHBoxLayout(caja);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    // The buttons are created without text. refrescar writes their dates, so the labels follow the
    // current day at each redraw. Their position in `_fechas` is the number of days back.
    for (int n = 0; n < 3; ++n) {
        auto* b = chip(QString(), QStringLiteral("fechaRapida%1").arg(n));
        b->setProperty("fechaRapida", true);
        connect(b, &QPushButton::clicked, this, [this, n] {
            Haptics::selection();
            _form.elegirFechaRapida(n, core::Clock::now().date());
            refrescar();
        });
        h->addWidget(b);
        _fechas.push_back(b);
    }
    auto* calendario = botonIconoConsola("calendar_month", QStringLiteral("seleccionarFecha"),
                                         QStringLiteral("Seleccionar Fecha"), 44);
    connect(calendario, &QToolButton::clicked, this, &ErpTransaccionScreen::seleccionarFechaCalendario);
    h->addWidget(calendario);
    h->addStretch(1);
    return caja;
}

QWidget* ErpTransaccionScreen::seccionMetodos() {
    auto* caja = new QWidget;
    auto* h = new QHBoxLayout(caja);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    // One button per table entry. The value is kept twice: captured for the click and as a
    // property, which refrescar compares with the form's method to mark the chosen chip.
    for (const auto& [valor, texto] : kMetodos) {
        auto* b = chip(QString::fromUtf8(texto), QStringLiteral("metodo_") + QLatin1String(valor));
        b->setProperty("metodo", QString::fromLatin1(valor));
        const QString metodo = QString::fromLatin1(valor);
        connect(b, &QPushButton::clicked, this, [this, metodo] {
            Haptics::selection();
            _form.setMetodoPago(metodo);
            refrescar();
        });
        h->addWidget(b);
        _metodos.push_back(b);
    }
    h->addStretch(1);
    return caja;
}

// Redraws the page from the form and the ledger, and is meant to be called after any change to
// either. It can run often, so the category tiles and subcategory chips are rebuilt just when
// their signature changes; otherwise their selection alone is updated.
void ErpTransaccionScreen::refrescar() {
    _titulo->setText(_form.titulo());
    // Gives `grupos` an empty list to refer to when there is no ledger, and so has to live as long
    // as that reference.
    const std::vector<domain::GrupoNegocio> sinGrupos;
    const auto& grupos = _s.erp ? _s.erp->grupos() : sinGrupos;
    const QString cuenta = _form.nombreCuenta(grupos);
    // A long account name is cut with an ellipsis at 130 px and the label is fixed to the cut text
    // plus 4 px. The full name stays available in the tooltip and in the "cuenta" property.
    const QString visible = _textoCuenta->fontMetrics().elidedText(cuenta, Qt::ElideRight, 130);
    _textoCuenta->setText(visible);
    _textoCuenta->setFixedWidth(_textoCuenta->fontMetrics().horizontalAdvance(visible) + 4);
    _chipCuenta->setToolTip(cuenta);
    // A hidden label does not tell its layout that its text changed.
    _chipCuenta->layout()->invalidate();
    // A QPushButton takes its size hint from its own text and icon, not from a layout placed
    // inside it, so the needed width is passed on by hand.
    _chipCuenta->setMinimumWidth(_chipCuenta->layout()->sizeHint().width());
    _chipCuenta->setProperty("cuenta", cuenta);
    // These defaults remain when the account is a single group whose id is not in the list, for
    // instance before the groups have loaded.
    QColor colorIcono = theme::color(Rol::primarioTenue);
    core::MaterialIcon icono("store");
    if (_form.tipoAsignacion() == u"matriz") {
        icono = core::MaterialIcon("account_balance");
        colorIcono = theme::color(Rol::aviso);
    } else if (_form.tipoAsignacion() == u"prorrateo") {
        icono = core::MaterialIcon("call_split");
        colorIcono = theme::color(Rol::violetaClaro);
    } else {
        for (const domain::GrupoNegocio& g : grupos) {
            if (_form.idGrupo() == g.idGrupo) {
                icono = core::ErpIconHelper::getIcon(g.icono);
                colorIcono = core::ErpIconHelper::parseColor(g.color);
            }
        }
    }
    _iconoCuenta->setPixmap(icono.pixmap(18, colorIcono));

    refrescarCategorias();
    refrescarSubcategorias();

    // With today on 1 March 2025 the buttons read 1/3, 28/2 and 27/2. A form date older than that,
    // picked in the calendar, leaves all three unmarked.
    const QDate hoy = core::Clock::now().date();
    for (int n = 0; n < 3; ++n) {
        const QDate dia = hoy.addDays(-n);
        QPushButton* b = _fechas[static_cast<std::size_t>(n)];
        b->setText(core::formatDate(dia, QStringLiteral("d/M")) + u'\n' + QString::fromUtf8(kFechasRapidas[n]));
        marcar(b, _form.fecha().date() == dia);
    }
    for (QPushButton* b : _metodos) {
        marcar(b, b->property("metodo").toString() == _form.metodoPago());
    }
    _etiquetas->setEtiquetasSeleccionadas(_form.etiquetas());
    _comprobantes->setComprobantes(_form.comprobantes());
}

// Shows the main categories of the form's kind, expense or income. Rebuilding and marking are
// separate steps: a click on a tile normally leaves the signature as it was, so the tiles stay and
// just the selection moves.
void ErpTransaccionScreen::refrescarCategorias() {
    static const std::vector<domain::ErpCategoria> kNinguna;
    const auto& lista = !_s.erp           ? kNinguna
                        : _form.esGasto() ? _s.erp->estado().categoriasPrincipalesGastos()
                                          : _s.erp->estado().categoriasPrincipalesIngresos();
    QStringList firma = firmaDe(lista);
    if (firma != _firmaCategorias) {
        _firmaCategorias = std::move(firma);
        QLayout* flujo = _rejilla->layout();
        vaciarDiferido(flujo);
        // Cleared together with the layout, because the list holds plain pointers to the tiles
        // being removed.
        _tiles.clear();
        for (const domain::ErpCategoria& c : lista) {
            auto* tile = new TileCategoria(c.nombre, core::ErpIconHelper::getIcon(c.icono),
                                           core::ErpIconHelper::parseColor(c.color));
            tile->setProperty("idCategoria", c.idCategoriaErp);
            // The click handler keeps its own copy: it runs long after this loop, when the
            // ledger's list may have been replaced.
            const domain::ErpCategoria categoria = c;
            connect(tile, &QAbstractButton::clicked, this, [this, categoria] {
                Haptics::selection();
                _form.elegirCategoria(categoria);
                refrescar();
            });
            flujo->addWidget(tile);
            _tiles.emplace_back(c.idCategoriaErp, tile);
        }
        // Left out of `_tiles`, so the selection loop below does not touch it: it opens the
        // category form and is not a choice.
        auto* mas = new TileCategoria(QStringLiteral("Más"), core::MaterialIcon("add"), theme::color(Rol::textoTenue));
        mas->setObjectName(QStringLiteral("tileMas"));
        connect(mas, &QAbstractButton::clicked, this, [this] { abrirFormularioCategoria(false); });
        flujo->addWidget(mas);
    }
    const QString elegida = _form.categoria() ? _form.categoria()->idCategoriaErp : QString();
    for (const auto& [id, tile] : _tiles) {
        // Without a chosen category `elegida` is empty, and the first test then keeps all the
        // tiles unselected, even one whose id is empty.
        tile->setSeleccionada(!elegida.isEmpty() && id == elegida);
    }
}

// The list stays empty without a chosen category or without a ledger, and the whole section hides.
// The return below therefore also guarantees that `_form.categoria()` holds a value in the rest of
// the method. The old chips and their signature are kept, so coming back to the same category
// reuses them.
void ErpTransaccionScreen::refrescarSubcategorias() {
    std::vector<domain::ErpCategoria> subs;
    if (_form.categoria() && _s.erp) {
        subs = _s.erp->estado().subcategoriasDe(_form.categoria()->idCategoriaErp);
    }
    _seccionSub->setVisible(!subs.empty());
    if (subs.empty()) {
        return;
    }
    _tituloSub->setText(QStringLiteral("Subcategoría (%1)").arg(_form.categoria()->nombre));
    // Starts with the parent's id, so a change of category changes the signature: parent c1 with
    // children s1 and s2 gives "c1#s1|…;s2|…".
    const QString firma = _form.categoria()->idCategoriaErp + u'#' + firmaDe(subs).join(u';');
    if (firma != _firmaSub) {
        _firmaSub = firma;
        vaciarDiferido(_chipsSub);
        _chipsSubPorId.clear();
        auto* general = chip(QStringLiteral("General"), QStringLiteral("subcategoriaGeneral"));
        connect(general, &QPushButton::clicked, this, [this] {
            Haptics::selection();
            _form.elegirGeneral();
            refrescar();
        });
        _chipsSub->addWidget(general);
        // "General" is stored under an empty id. When no subcategory is chosen `elegida` is empty
        // too, so the loop at the end marks this chip without a special case.
        _chipsSubPorId.emplace_back(QString(), general);
        for (const domain::ErpCategoria& s : subs) {
            auto* b = chip(s.nombre, QStringLiteral("subcategoria"));
            b->setProperty("idCategoria", s.idCategoriaErp);
            const domain::ErpCategoria sub = s;
            connect(b, &QPushButton::clicked, this, [this, sub] {
                Haptics::selection();
                _form.elegirSubcategoria(sub);
                refrescar();
            });
            _chipsSub->addWidget(b);
            _chipsSubPorId.emplace_back(s.idCategoriaErp, b);
        }
        _chipsSub->addStretch(1);
    }
    const QString elegida = _form.subcategoria() ? _form.subcategoria()->idCategoriaErp : QString();
    for (const auto& [id, b] : _chipsSubPorId) {
        marcar(b, id == elegida);
    }
}

// Measures the window and not the page, so the choice between the full and the capped layout
// follows the space of the whole application window. QWIDGETSIZE_MAX is Qt's value for no maximum
// and lifts an earlier cap when the window becomes narrow again.
void ErpTransaccionScreen::ajustarAncho() {
    const bool ancha = window()->width() >= kAnchoDialogo;
    _columna->setMaximumWidth(ancha ? kAnchoCuerpo : QWIDGETSIZE_MAX);
}

void ErpTransaccionScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ajustarAncho();
}

void ErpTransaccionScreen::abrirCalculadora() {
    Haptics::light();
    ErpCalculadoraModal::show(this, _form.montoActual(), [this](double valor) {
        _form.setMonto(valor);
        // Written by hand because refrescar does not touch the amount field. The text comes back
        // from the form, so the field shows the value in the form's own notation.
        _monto->setText(_form.montoTexto());
        refrescar();
    });
}

void ErpTransaccionScreen::abrirSelectorCuenta() {
    Haptics::light();
    // The sheet works on a snapshot of the form's current choice and of the groups. Changes come
    // back through the callbacks in `a`, which write to the form and redraw.
    OpcionesCuenta o;
    o.esGasto = _form.esGasto();
    o.tipoAsignacion = _form.tipoAsignacion();
    o.idGrupo = _form.idGrupo();
    o.lineasReparto = static_cast<int>(_form.reparto().size());
    if (_s.erp) {
        o.grupos = _s.erp->grupos();
    }
    AccionesCuenta a;
    a.matriz = [this] {
        _form.elegirMatriz();
        refrescar();
    };
    // No redraw here: abrirReparto refreshes the page itself once the split is applied.
    a.reparto = [this] { abrirReparto(); };
    a.grupo = [this](const QString& idGrupo) {
        _form.elegirGrupo(idGrupo);
        refrescar();
    };
    HojaSeleccionCuenta::show(this, o, std::move(a));
}

void ErpTransaccionScreen::abrirReparto() {
    const double monto = _form.montoActual();
    // Written as a negation so that a NaN is refused together with zero and negative amounts. A
    // split needs an amount to divide, so nothing opens without one.
    if (!(monto > 0)) {
        SnackBar::show(window(), QStringLiteral("Ingresa primero el monto para prorratear."), 4000);
        return;
    }
    ModalRepartoProrrateo::show(this, _form.reparto(), _s.erp ? _s.erp->grupos() : std::vector<domain::GrupoNegocio>{},
                                monto, [this](const std::vector<domain::ProrrateoItem>& lineas) {
                                    _form.aplicarReparto(lineas);
                                    refrescar();
                                });
}

// Serves both "Más" and "+ Subcategoría". The form to open comes from the registry; with no
// registry, or none registered there, the user gets a message and nothing else happens.
void ErpTransaccionScreen::abrirFormularioCategoria(bool subcategoria) {
    Haptics::light();
    const auto abrir =
        _s.registro ? _s.registro->formularioCategoria() : RegistroConsolaErp::AbrirFormularioCategoria{};
    if (!abrir) {
        SnackBar::show(window(), QStringLiteral("El formulario de categorías no está disponible."), 4000);
        return;
    }
    AperturaCategoria apertura;
    apertura.tipo = _form.tipo();
    // A subcategory takes its group and parent from the chosen category, which may belong to
    // another group than the form's account. Without a chosen category the request is opened as a
    // main category in the form's group.
    if (subcategoria && _form.categoria()) {
        apertura.idGrupo = _form.categoria()->idGrupo;
        apertura.idCategoriaPadre = _form.categoria()->idCategoriaErp;
    } else {
        apertura.idGrupo = _form.idGrupo();
    }
    // The category may be saved after this page is gone. The guarded pointer then reads null and
    // the answer is dropped.
    QPointer<ErpTransaccionScreen> yo(this);
    abrir(this, apertura, [yo, subcategoria](const domain::ErpCategoria& guardada) {
        if (yo.isNull()) {
            return;
        }
        // What was just saved becomes the choice, so the user need not look for it in the grid.
        // `subcategoria` is the value from the moment of opening.
        if (subcategoria) {
            yo->_form.elegirSubcategoria(guardada);
        } else {
            yo->_form.elegirCategoria(guardada);
        }
        yo->refrescar();
    });
}

void ErpTransaccionScreen::seleccionarFechaCalendario() {
    const QDateTime ahora = core::Clock::now();
    const QDate hoy = ahora.date();
    // The picker ends at today, so a later form date can't be its starting day. On 10 May, a form
    // dated 12 May opens at the 10th and one dated 3 May opens at the 3rd.
    const QDate inicial = _form.fecha() > ahora ? hoy : _form.fecha().date();
    QPointer<ErpTransaccionScreen> yo(this);
    elegirFechaReservacion(
        this, inicial, QDate(2020, 1, 1), hoy,
        [yo](std::optional<QDate> dia) {
            // An empty day means that none was chosen; the form then keeps its date.
            if (yo.isNull() || !dia) {
                return;
            }
            yo->_form.elegirFecha(*dia);
            yo->refrescar();
        },
        QStringLiteral("Seleccionar Fecha"));
}

// Does nothing while an earlier save is pending, so a second press can't register the transaction
// twice, and nothing without a ledger.
void ErpTransaccionScreen::guardarTransaccion() {
    if (_guardando || !_s.erp) {
        return;
    }
    // What was typed last counts even when no edit signal came (a paste, the calculator).
    _form.setMontoTexto(_monto->text());
    _form.setComentario(_comentario->text());
    // Checked before the button is locked: a refusal returns here, and no answer would come later
    // to unlock it.
    if (const auto motivo = _form.motivoParaNoGuardar()) {
        SnackBar::show(window(), *motivo, 4000);
        return;
    }
    ponerGuardando(true);
    // Left empty, and not an empty string, when no profile is loaded.
    const std::optional<QString> idUsuario =
        _s.perfil && _s.perfil->profile() ? std::optional<QString>(_s.perfil->profile()->id) : std::nullopt;
    const domain::ErpTransaccion t = _form.construir(idNegocio(), idUsuario);
    // Copied out because `t` ends with this method, while the success message needs the amount
    // when the answer arrives.
    const double monto = t.monto;
    QPointer<ErpTransaccionScreen> yo(this);
    // Watched from the ledger, which outlives the page: an answer after the page closed is dropped.
    esperarFuturo(
        _s.erp.get(), _s.erp->registrarTransaccion(t), [yo, monto](const Resultado<domain::ErpTransaccion>& r) {
            if (yo.isNull()) {
                return;
            }
            // Unlocks on both outcomes. After an error the page stays open with the form as it
            // was, so the user can try again.
            yo->ponerGuardando(false);
            if (!r.ok()) {
                SnackBar::show(yo->window(), QStringLiteral("Error al guardar: ") + r.error, SnackBar::Kind::error);
                return;
            }
            // Shown on the window and not on the page, which closes on the next line.
            SnackBar::show(yo->window(), yo->_form.textoExito(monto), SnackBar::Kind::success);
            yo->cerrar();
        });
}

// Keeps the flag, the button and the wheel in step, so it should be the one place that changes
// `_guardando`. The flag guards guardarTransaccion itself, and the disabled button shows the wait.
void ErpTransaccionScreen::ponerGuardando(bool guardando) {
    _guardando = guardando;
    _guardar->setEnabled(!guardando);
    _guardar->setText(guardando ? QString() : QStringLiteral("Guardar Transacción"));
    _rueda->setVisible(guardando);
}

// Has no effect when the page is not inside a PageStack.
void ErpTransaccionScreen::cerrar() {
    if (PageStack* pila = PageStack::of(this)) {
        pila->pop();
    }
}

} // namespace korvel::ui::erp
