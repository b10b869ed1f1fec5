/*
 * Builds the form that records one inventory loss and hands it to the waste provider. The first
 * show queues the catalogue load; its answer reveals the search field, and choosing a suggestion
 * fills the stock line, variants, unit and stock switch. Edits to quantity or cost redraw the
 * total through the same getters that saving reads. Saving checks the figures, the product and the
 * active business, locks the form and sends the record; success closes the sheet, failure unlocks
 * the form for another try. Answers that arrive later test a QPointer before touching the form.
 */
#include "app/presentation/screens/erp/mermas/modal_registrar_merma.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/id_derivado.h"
#include "app/domain/repositories/catalogo_repository.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/erp/erp_mermas_cifras.h"
#include "app/presentation/providers/erp_mermas_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/erp/mermas/motivo_merma_vista.h"
#include "app/presentation/screens/erp/mermas/productos_sugeridos_model.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/erp_calculadora_modal.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>

namespace korvel::ui::erp {

using domain::ErpMotivoMerma;
using theme::Rol;

namespace {

constexpr int kAnchoDialogo = 520;

QLabel* etiqueta(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    return l;
}

// Starts hidden; validar() sets the text and shows or hides it. The "mermas" property is what the
// constructor's stylesheet matches to paint the label in the danger colour.
QLabel* errorDeCampo(const QString& nombre) {
    auto* l = new QLabel;
    l->setObjectName(nombre);
    l->setProperty("mermas", QStringLiteral("error"));
    l->setFont(core::AppFonts::font(12));
    l->hide();
    return l;
}

// Scrolls the form when the window is short, and asks for the whole form's height otherwise, so the dialog or
// sheet takes the form's height up to what the window allows.
class AreaFormulario : public QScrollArea {
public:
    // The area takes ownership of the form and filters its events, which is how it learns that the
    // form's contents changed height.
    void ponerFormulario(QWidget* formulario) {
        setWidget(formulario);
        formulario->installEventFilter(this);
    }
    // The height is worked out for the form's preferred width, plus the frame above and below.
    // With no form set, only the frame counts towards the height.
    QSize sizeHint() const override {
        const QSize contenido = widget() != nullptr ? widget()->sizeHint() : QSize();
        return {contenido.width(), altoPara(contenido.width()) + 2 * frameWidth()};
    }

protected:
    // The area is not widgetResizable, so Qt leaves the form's size alone; every change of the
    // viewport has to pass through ajustar() or the form would keep its old width.
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        ajustar();
    }
    // A LayoutRequest reaches the form when something inside it appears, hides or changes its size
    // hint, such as an error label or the variant row. The event is only observed and still goes
    // on to the base class.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            // Waits for the event loop so the form's own layout has handled the request before its
            // height is read. updateGeometry() then tells the surrounding layout that sizeHint()
            // has changed. With the area as context, the call is dropped if the area is destroyed
            // first.
            QTimer::singleShot(0, this, [this] {
                ajustar();
                updateGeometry();
            });
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // The reason chips wrap, so a narrower form can need more rows and its height depends on the
    // width. The minimum hint is a floor: if the height for the width were 600 and the minimum
    // 640, the form would get 640 and scroll.
    int altoPara(int ancho) const {
        QWidget* w = widget();
        if (w == nullptr) {
            return 0;
        }
        const int alto = w->hasHeightForWidth() ? w->heightForWidth(ancho) : w->sizeHint().height();
        return std::max(alto, w->minimumSizeHint().height());
    }
    // The form takes the viewport's width and its own height for it; the area scrolls what does not fit.
    void ajustar() {
        if (QWidget* w = widget()) {
            const int ancho = viewport()->width();
            w->resize(ancho, altoPara(ancho));
        }
    }
};

// Fields keep their full height when the form is taller than the window: the area scrolls instead.
void fijarAltos(QWidget* raiz) {
    // Covers only the children that exist at the time of the call, so it must run after the whole
    // form is built. Polishing first applies the stylesheet, whose padding and minimum heights are
    // part of the size hint read next.
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QComboBox*>(w) != nullptr ||
            qobject_cast<QPushButton*>(w) != nullptr) {
            w->ensurePolished();
            w->setMinimumHeight(w->sizeHint().height());
        }
    }
}

// Qt evaluates property selectors when a widget is polished, so changing the property alone would
// leave the old look. The unpolish and polish pair makes the [seleccionado="true"] rules apply or
// stop applying.
void marcar(QWidget* w, bool seleccionado) {
    w->setProperty("seleccionado", seleccionado);
    w->style()->unpolish(w);
    w->style()->polish(w);
}

} // namespace

// Builds the widgets from top to bottom and wires them as it goes. The closing calls to
// setMotivo(), actualizarTotal() and fijarAltos() depend on widgets created earlier here, so they
// have to stay at the end.
ModalRegistrarMerma::ModalRegistrarMerma(const MermasServicios& servicios, QWidget* parent)
    : QWidget(parent), _servicios(servicios), _idMerma(core::nuevoId()) {
    setObjectName(QStringLiteral("ModalRegistrarMerma"));
    aplicarHojaConsola(this);
    // setStyleSheet() replaces the whole text, so the present sheet is put in front to keep its
    // rules. The selectors below rely on object names and on the "mermas" property given to the
    // widgets further down; renaming one there without the other loses its style.
    setStyleSheet(styleSheet() +
                  theme::hoja("QLabel[mermas=\"error\"] { color: @peligro; }"
                              "QLabel#infoStock { color: @textoTenue; }"
                              "QComboBox, QPlainTextEdit { background: @textoFuerte(150); color: @textoInverso; "
                              "border: 1px solid @textoFuerte; border-radius: 12px; padding: 8px 12px; }"
                              "QComboBox::drop-down { border: none; width: 28px; background: transparent; }"
                              "QComboBox QAbstractItemView { background: @panelOscuro; color: @textoInverso; "
                              "selection-background-color: @primarioClaro; }"
                              "QProgressBar { background: @textoFuerte; border: none; max-height: 3px; }"
                              "QProgressBar::chunk { background: @peligro; }"
                              "QPushButton[mermas=\"chip\"] { background: @textoFuerte(150); color: @textoTenue; "
                              "border: 1px solid @textoFuerte; border-radius: 16px; padding: 6px 12px; }"
                              "QWidget#cajaTotal { background: @peligro(30); border: 1px solid @peligro(90); "
                              "border-radius: 14px; }"
                              "QPushButton#registrarMerma { background: @peligro; color: @textoInverso; border: none; "
                              "border-radius: 12px; min-height: 48px; font-weight: bold; }"
                              "QPushButton#abrirCalculadora { padding: 0 4px; }"
                              "QPushButton#registrarMerma:disabled { background: @peligro(120); }"));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* area = new AreaFormulario;
    // The form is always resized to the viewport's width, so there is nothing to scroll sideways.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    area->setStyleSheet(
        QStringLiteral("QScrollArea { background: transparent; }") +
        theme::hojaBarrasDesplazamiento(theme::hoja("@textoInverso(50)"), theme::hoja("@textoInverso(90)")));
    raiz->addWidget(area);
    auto* cuerpo = new QWidget;
    cuerpo->setObjectName(QStringLiteral("cuerpoMerma"));
    // Selecting by object name keeps the transparent background on this widget; a bare declaration
    // would also reach its children.
    cuerpo->setStyleSheet(QStringLiteral("#cuerpoMerma { background: transparent; }"));
    area->ponerFormulario(cuerpo);
    auto* col = new QVBoxLayout(cuerpo);
    col->setContentsMargins(20, 16, 20, 20);
    col->setSpacing(10);

    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("delete_sweep").pixmap(26, theme::color(Rol::peligro)));
    cabecera->addWidget(icono, 0, Qt::AlignTop);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(2);
    auto* titulo = tituloConsola(QStringLiteral("Registrar Merma / Pérdida"));
    titulo->setObjectName(QStringLiteral("tituloModal"));
    titulos->addWidget(titulo);
    titulos->addWidget(textoConsola(QStringLiteral("Baja de inventario al costo de compra"), 12));
    cabecera->addLayout(titulos, 1);
    auto* cerrar = botonIconoConsola("close", QStringLiteral("cerrar"), QStringLiteral("Cerrar"));
    // When no sheet hosts the form, the button does nothing.
    connect(cerrar, &QToolButton::clicked, this, [this] {
        if (auto* hoja = BottomSheet::of(this)) {
            hoja->finish();
        }
    });
    cabecera->addWidget(cerrar, 0, Qt::AlignTop);
    col->addLayout(cabecera);

    col->addWidget(etiqueta(QStringLiteral("Producto mermado *")));
    _progreso = new QProgressBar;
    _progreso->setObjectName(QStringLiteral("cargandoProductos"));
    // Equal limits turn the bar into a busy indicator, since the load reports no progress.
    _progreso->setRange(0, 0);
    _progreso->setTextVisible(false);
    _progreso->setFixedHeight(3);
    col->addWidget(_progreso);
    _busqueda = new QLineEdit;
    _busqueda->setObjectName(QStringLiteral("buscarProducto"));
    _busqueda->setPlaceholderText(QStringLiteral("Buscar producto en el catálogo..."));
    _busqueda->addAction(core::MaterialIcon("search").icon(18, theme::color(Rol::textoTenue)),
                         QLineEdit::LeadingPosition);
    _marca = _busqueda->addAction(core::MaterialIcon("check_circle").icon(18, theme::color(Rol::exito)),
                                  QLineEdit::TrailingPosition);
    _marca->setVisible(false);
    // Stays hidden until ponerProductos() delivers the catalogue; the progress bar stands in its
    // place meanwhile.
    _busqueda->hide();
    _busqueda->installEventFilter(this);
    _sugerencias = new ProductosSugeridosModel(this);
    _completer = new QCompleter(_sugerencias, this);
    // The suggestions model does the filtering, so the completer shows the rows it is given and
    // does not match them again by prefix.
    _completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    _completer->setMaxVisibleItems(10);
    // Attached with setWidget() and not through the line edit's own completer, so the popup opens
    // only where this form calls complete(), and the chosen text is written by elegirProducto().
    _completer->setWidget(_busqueda);
    _completer->popup()->setObjectName(QStringLiteral("sugerenciasProducto"));
    // Every row is one line: the popup never measures thousands of suggestions one by one.
    if (auto* vista = qobject_cast<QListView*>(_completer->popup())) {
        vista->setUniformItemSizes(true);
    }
    _completer->popup()->setStyleSheet(theme::hoja("QListView { background: @panelOscuro; color: @textoInverso; "
                                                   "border: 1px solid @textoFuerte; } QListView::item { padding: 8px; }"
                                                   "QListView::item:selected { background: @primarioClaro; }"));
    // textEdited fires for typing but not for setText(), so writing the chosen product's name does
    // not reopen the list. The model is filtered before complete() so that the popup opens on the
    // new rows.
    connect(_busqueda, &QLineEdit::textEdited, this, [this](const QString& texto) {
        _sugerencias->filtrar(texto);
        _completer->complete();
    });
    // In unfiltered mode the popup's row is also the model's row, so it can be used directly to
    // look up the product.
    connect(_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& indice) { elegirSugerencia(indice.row()); });
    col->addWidget(_busqueda);
    _infoStock = new QLabel;
    _infoStock->setObjectName(QStringLiteral("infoStock"));
    _infoStock->setFont(core::AppFonts::font(12));
    _infoStock->hide();
    col->addWidget(_infoStock);

    _filaVariante = new QWidget;
    auto* variante = new QVBoxLayout(_filaVariante);
    variante->setContentsMargins(0, 0, 0, 0);
    variante->addWidget(etiqueta(QStringLiteral("Variante")));
    _variantes = new QComboBox;
    _variantes->setObjectName(QStringLiteral("varianteMerma"));
    variante->addWidget(_variantes);
    _filaVariante->hide();
    col->addWidget(_filaVariante);

    auto* cifras = new QHBoxLayout;
    cifras->setSpacing(12);
    auto* colCantidad = new QVBoxLayout;
    colCantidad->addWidget(etiqueta(QStringLiteral("Cantidad perdida *")));
    auto* filaCantidad = new QHBoxLayout;
    // A comma reads as the decimal point; a quantity keeps any decimals, the cost its centavos.
    auto* cantidad = new CampoMonto(nullptr, INT_MAX);
    cantidad->setComa(ComaMonto::puntoDecimal);
    // The starting texts go in before textChanged is connected, so they do not trigger a total
    // while its label does not exist yet.
    cantidad->setText(QStringLiteral("1"));
    _cantidad = cantidad;
    _cantidad->setObjectName(QStringLiteral("cantidadMerma"));
    filaCantidad->addWidget(_cantidad, 1);
    _sufijo = textoConsola(QStringLiteral("u."), 13);
    _sufijo->setObjectName(QStringLiteral("sufijoCantidad"));
    _sufijo->setWordWrap(false);
    _sufijo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    filaCantidad->addWidget(_sufijo);
    colCantidad->addLayout(filaCantidad);
    _errorCantidad = errorDeCampo(QStringLiteral("errorCantidad"));
    colCantidad->addWidget(_errorCantidad);
    colCantidad->addStretch(1);
    cifras->addLayout(colCantidad, 1);
    auto* colCosto = new QVBoxLayout;
    auto* filaTituloCosto = new QHBoxLayout;
    filaTituloCosto->addWidget(etiqueta(QStringLiteral("Costo compra *")), 1);
    _calc = new QPushButton(QStringLiteral("🧮 Calc"));
    _calc->setObjectName(QStringLiteral("abrirCalculadora"));
    _calc->setProperty("consola", QStringLiteral("enlace"));
    _calc->setCursor(Qt::PointingHandCursor);
    connect(_calc, &QPushButton::clicked, this, &ModalRegistrarMerma::abrirCalculadora);
    filaTituloCosto->addWidget(_calc);
    colCosto->addLayout(filaTituloCosto);
    auto* filaCosto = new QHBoxLayout;
    auto* prefijo = textoConsola(QStringLiteral("$ "), 13);
    prefijo->setWordWrap(false);
    filaCosto->addWidget(prefijo);
    auto* costo = new CampoMonto;
    costo->setComa(ComaMonto::puntoDecimal);
    costo->setText(QStringLiteral("0.00"));
    _costo = costo;
    _costo->setObjectName(QStringLiteral("costoMerma"));
    filaCosto->addWidget(_costo, 1);
    colCosto->addLayout(filaCosto);
    _errorCosto = errorDeCampo(QStringLiteral("errorCosto"));
    colCosto->addWidget(_errorCosto);
    colCosto->addStretch(1);
    cifras->addLayout(colCosto, 1);
    col->addLayout(cifras);
    // Connected after both starting texts are set, because actualizarTotal() writes to _total,
    // which is created further down and is still null here.
    connect(_cantidad, &QLineEdit::textChanged, this, &ModalRegistrarMerma::actualizarTotal);
    connect(_costo, &QLineEdit::textChanged, this, &ModalRegistrarMerma::actualizarTotal);

    col->addWidget(etiqueta(QStringLiteral("Causa de la merma")));
    auto* chips = new QWidget;
    auto* flujo = new FlowLayout(chips, 8, 8);
    // Each reason's numeric value is its slot in _chips, which has six places. A reason with a
    // value above 5 would need a larger array, here and in the chipMotivo() getter.
    for (const ErpMotivoMerma m : kMotivosMerma) {
        auto* chip = new QPushButton(domain::displayText(m));
        chip->setObjectName(QStringLiteral("motivo_") + domain::toWire(m));
        chip->setProperty("mermas", QStringLiteral("chip"));
        chip->setIcon(iconoMotivo(m).icon(16, domain::color(m)));
        chip->setCursor(Qt::PointingHandCursor);
        const QColor c = domain::color(m);
        // Each chip carries its own sheet because its colour depends on the reason: a translucent
        // fill (alpha 70 of 255) with a solid border, applied only while the chip is marked as
        // selected. The unselected look comes from the form's sheet.
        chip->setStyleSheet(theme::hoja("QPushButton[seleccionado=\"true\"] { color: @textoInverso; }") +
                            QStringLiteral("QPushButton[seleccionado=\"true\"] { background: %1; border-color: %2; }")
                                .arg(core::cssColor(QColor(c.red(), c.green(), c.blue(), 70)), core::cssColor(c)));
        connect(chip, &QPushButton::clicked, this, [this, m] { setMotivo(m); });
        flujo->addWidget(chip);
        _chips[static_cast<std::size_t>(m)] = chip;
    }
    col->addWidget(chips);

    col->addWidget(etiqueta(QStringLiteral("Centro de Costos / Cuenta")));
    _grupos = new QComboBox;
    _grupos->setObjectName(QStringLiteral("grupoMerma"));
    // activated fires only when the user picks an entry, so rebuilding the list in
    // rellenarGrupos() does not overwrite the choice. The first entry carries a null value, which
    // becomes "no cost centre".
    connect(_grupos, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        const QVariant v = _grupos->itemData(i);
        _grupoElegido = v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
    });
    col->addWidget(_grupos);
    // The provider can outlive the form; with the form as receiver, Qt removes the connection when
    // the form is destroyed.
    if (_servicios.erp) {
        connect(_servicios.erp.get(), &ErpProvider::changed, this, &ModalRegistrarMerma::rellenarGrupos);
    }
    // Called with or without a provider, so the combo has at least its unassigned entry from the
    // start.
    rellenarGrupos();

    auto* filaSwitch = new QHBoxLayout;
    auto* textosSwitch = new QVBoxLayout;
    textosSwitch->setSpacing(2);
    textosSwitch->addWidget(etiqueta(QStringLiteral("Descontar del inventario actual")));
    textosSwitch->addWidget(
        textoConsola(QStringLiteral("Resta automáticamente las unidades perdidas del stock físico en el POS."), 12));
    filaSwitch->addLayout(textosSwitch, 1);
    _descontar = new ToggleSwitch;
    _descontar->setObjectName(QStringLiteral("descontarStock"));
    _descontar->setAccent(theme::color(Rol::peligro));
    // Initial state only: elegirProducto() sets the switch again from the product's own stock
    // control.
    _descontar->setChecked(true);
    filaSwitch->addWidget(_descontar);
    col->addLayout(filaSwitch);

    _notas = new QPlainTextEdit;
    _notas->setObjectName(QStringLiteral("notasMerma"));
    _notas->setPlaceholderText(QStringLiteral("Notas o detalles del incidente (opcional)..."));
    // Room for two lines of text plus 28 px for padding and border: with a line spacing of 16 px,
    // 2 × 16 + 28 = 60 px.
    _notas->setFixedHeight(2 * _notas->fontMetrics().lineSpacing() + 28);
    col->addWidget(_notas);

    auto* caja = new QWidget;
    caja->setObjectName(QStringLiteral("cajaTotal"));
    caja->setAttribute(Qt::WA_StyledBackground, true);
    auto* filaTotal = new QHBoxLayout(caja);
    filaTotal->setContentsMargins(16, 12, 16, 12);
    auto* textosTotal = new QVBoxLayout;
    textosTotal->setSpacing(2);
    auto* rotulo = new QLabel(QStringLiteral("PÉRDIDA ESTIMADA (AL COSTO)"));
    rotulo->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    textosTotal->addWidget(rotulo);
    textosTotal->addWidget(textoConsola(QStringLiteral("No extrae efectivo de caja"), 11));
    filaTotal->addLayout(textosTotal, 1);
    _total = new QLabel;
    _total->setObjectName(QStringLiteral("totalMerma"));
    _total->setFont(core::AppFonts::font(20, core::FontWeight::bold));
    _total->setStyleSheet(theme::hoja("color: @peligro;"));
    filaTotal->addWidget(_total);
    col->addWidget(caja);

    _guardar = new QPushButton(QStringLiteral("Registrar Pérdida por Merma"));
    _guardar->setObjectName(QStringLiteral("registrarMerma"));
    _guardar->setCursor(Qt::PointingHandCursor);
    // A layout inside the button places the loading wheel at its right edge, over the button's own
    // surface, so showing the wheel does not move the caption.
    auto* filaBoton = new QHBoxLayout(_guardar);
    filaBoton->setContentsMargins(0, 0, 16, 0);
    filaBoton->addStretch(1);
    _rueda = new RuedaCarga(theme::color(Rol::textoInverso), 20);
    _rueda->hide();
    filaBoton->addWidget(_rueda);
    connect(_guardar, &QPushButton::clicked, this, &ModalRegistrarMerma::guardarMerma);
    col->addWidget(_guardar);
    col->addStretch(1);

    // Marks the default chip and draws the first total from the starting quantity of 1 and cost of
    // 0.00.
    setMotivo(ErpMotivoMerma::caducidad);
    actualizarTotal();
    fijarAltos(cuerpo);
    // Measured after fijarAltos() has polished the button, so the hint includes the sheet's side
    // padding. The minimum keeps the caption from being cut when the column gets narrow.
    _calc->setMinimumWidth(_calc->sizeHint().width());
}

// The form is created without a parent and handed to the adaptable modal, which hosts it; the
// returned sheet is the one that BottomSheet::of() looks for from inside the form.
BottomSheet* ModalRegistrarMerma::show(QWidget* contexto, const MermasServicios& servicios) {
    auto* formulario = new ModalRegistrarMerma(servicios);
    return abrirModalAdaptableOscuro(contexto, formulario, kAnchoDialogo);
}

// A widget can be shown more than once, but the catalogue is requested only the first time. The
// zero timer lets this show finish before the load starts, and is cancelled if the form is
// destroyed before it fires.
void ModalRegistrarMerma::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_iniciado) {
        return;
    }
    _iniciado = true;
    QTimer::singleShot(0, this, &ModalRegistrarMerma::cargarProductos);
}

// Opens the suggestions when the user clicks or tabs into an empty search field after loading has
// ended. Once the field holds text, typing is what opens the list.
bool ModalRegistrarMerma::eventFilter(QObject* watched, QEvent* event) {
    // Only a focus the user gave: the field taking the form's first focus must not cover the form with the list.
    const auto* foco = event->type() == QEvent::FocusIn ? static_cast<QFocusEvent*>(event) : nullptr;
    const bool delUsuario =
        foco != nullptr && (foco->reason() == Qt::MouseFocusReason || foco->reason() == Qt::TabFocusReason ||
                            foco->reason() == Qt::BacktabFocusReason);
    if (watched == _busqueda && delUsuario && _busqueda->text().isEmpty() && !_cargandoProductos) {
        // Refilters for the empty text, so the popup does not open on the rows left by an earlier
        // search.
        _sugerencias->filtrar({});
        // Deferred so the field finishes handling its focus event first. Focus may have moved on
        // by the time the timer fires, hence the second check.
        QTimer::singleShot(0, this, [this] {
            if (_busqueda->hasFocus()) {
                _completer->complete();
            }
        });
    }
    // The event is passed on, so the field still receives its focus as usual.
    return QWidget::eventFilter(watched, event);
}

// Reads the active business's products on a background thread and fills the form when the answer
// arrives. It needs both a business id and a repository to start.
void ModalRegistrarMerma::cargarProductos() {
    const auto idNegocio = _servicios.perfil ? _servicios.perfil->idNegocioActivo() : std::nullopt;
    if (!idNegocio || idNegocio->isEmpty() || !_servicios.catalogo) {
        return;
    }
    // The job gets its own shared pointer and its own copy of the id, so it never reads the form
    // and the repository stays alive until the job ends.
    auto catalogo = _servicios.catalogo;
    const QString id = *idNegocio;
    // The holder outlives the form, so a late answer never reaches a closed form.
    QObject* contexto = _servicios.mermas ? static_cast<QObject*>(_servicios.mermas.get()) : this;
    enSegundoPlano(
        contexto, [catalogo, id] { return catalogo->getProductos(id); },
        [yo = QPointer<ModalRegistrarMerma>(this)](Resultado<std::vector<domain::Producto>> r) {
            if (!yo) {
                return;
            }
            // A failed load is treated as an empty catalogue: the search field appears with no
            // products to offer, and the cost centre is left as it was.
            if (!r.ok()) {
                yo->ponerProductos({});
                return;
            }
            yo->ponerProductos(*r.valor);
            // Preselects the cost centre the provider is working with, replacing the current
            // choice; rellenarGrupos() then moves the combo to match it.
            if (yo->_servicios.erp) {
                yo->_grupoElegido = yo->_servicios.erp->estado().idGrupo();
                yo->rellenarGrupos();
            }
        });
}

// Ends the loading state for a full and an empty list alike. The model is filled before the flag
// is cleared, because eventFilter() opens the popup only once the flag is false. With three
// products of which one is inactive, two can be suggested.
void ModalRegistrarMerma::ponerProductos(const std::vector<domain::Producto>& productos) {
    std::vector<domain::Producto> activos;
    for (const auto& p : productos) {
        if (p.activo) {
            activos.push_back(p);
        }
    }
    _sugerencias->setProductos(std::move(activos));
    _cargandoProductos = false;
    _progreso->hide();
    _busqueda->show();
}

void ModalRegistrarMerma::elegirSugerencia(int fila) {
    // A null answer for the row leaves the current product untouched.
    if (const domain::Producto* p = _sugerencias->producto(fila)) {
        elegirProducto(*p);
    }
}

// Copies the product into the form, so later filtering of the suggestions does not affect what
// gets saved, then makes every dependent field match it. Choosing another product goes through the
// same steps and replaces the previous one's variants, unit and switch.
void ModalRegistrarMerma::elegirProducto(const domain::Producto& producto) {
    _producto = producto;
    _marca->setVisible(true);
    // setText() does not raise textEdited, so the model that `producto` comes from is not
    // refiltered while this method is still reading it.
    _busqueda->setText(producto.nombre);
    _infoStock->setText(producto.controlarStock
                            ? QStringLiteral("Stock actual: ") + core::formatShortestReal(producto.enStock) + u' ' +
                                  producto.unidadMedida
                            : QStringLiteral("Este producto no tiene control de stock estricto"));
    _infoStock->show();
    // The previous product's variants must go first, or their ids could be saved with the new
    // product. Each entry shows a label such as "Rojo (Stock: 4)" and keeps the variant's id as
    // its data, which is what idVarianteSeleccionada() returns.
    _variantes->clear();
    for (const auto& v : producto.variantes) {
        _variantes->addItem(v.nombre + QStringLiteral(" (Stock: ") + QString::number(v.stock) + u')', v.idVariante);
    }
    _filaVariante->setVisible(!producto.variantes.empty());
    // With variants, the first is preselected, so one is always chosen until the user changes it;
    // index -1 means none.
    _variantes->setCurrentIndex(producto.variantes.empty() ? -1 : 0);
    // Follows the product's stock control and overrides an earlier setting; the user can still
    // change it before saving.
    _descontar->setChecked(producto.controlarStock);
    _sufijo->setText(producto.unidadMedida);
    // The stock line and perhaps the variant row have just appeared or gone, so the sheet is asked
    // to fit its new content.
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->fitContent();
    }
}

// Empty when no product is chosen, the product has no variants or the combo has no current entry;
// otherwise the id stored with the current entry.
std::optional<QString> ModalRegistrarMerma::idVarianteSeleccionada() const {
    if (!_producto || _producto->variantes.empty() || _variantes->currentIndex() < 0) {
        return std::nullopt;
    }
    return _variantes->currentData().toString();
}

std::optional<QString> ModalRegistrarMerma::idGrupo() const {
    return _grupoElegido;
}

bool ModalRegistrarMerma::descontarStock() const {
    return _descontar->isChecked();
}

// Goes through all the chips so that exactly one ends up marked. The chips must already exist,
// since marcar() uses the pointers without a check.
void ModalRegistrarMerma::setMotivo(ErpMotivoMerma motivo) {
    _motivo = motivo;
    for (const ErpMotivoMerma m : kMotivosMerma) {
        marcar(_chips[static_cast<std::size_t>(m)], m == motivo);
    }
}

// Rebuilds the combo from the provider's present list and selects the chosen cost centre again.
// The chosen id itself is not changed here, so it can be matched when a later list contains it.
void ModalRegistrarMerma::rellenarGrupos() {
    _grupos->clear();
    _grupos->addItem(QStringLiteral("General / Sin asignar"), QVariant());
    if (_servicios.erp) {
        for (const auto& g : _servicios.erp->grupos()) {
            _grupos->addItem(g.nombre, g.idGrupo);
        }
    }
    // findData() gives -1 for an id that is not in the list, and the maximum turns that into 0,
    // the unassigned entry.
    const int indice = _grupoElegido ? _grupos->findData(*_grupoElegido) : 0;
    _grupos->setCurrentIndex(std::max(0, indice));
}

// Parsed from the text on each call, with no cached number, so the total, the validation and the
// saved record read the same figure.
double ModalRegistrarMerma::cantidad() const {
    return numeroTecleado(_cantidad->text());
}

double ModalRegistrarMerma::costo() const {
    return numeroTecleado(_costo->text());
}

// Used for both the displayed total and the saved record, so the two agree: 3 units at 12.50 give
// 37.50.
double ModalRegistrarMerma::totalPerdida() const {
    return perdidaDe(cantidad(), costo());
}

void ModalRegistrarMerma::actualizarTotal() {
    _total->setText(core::formatMoney(totalPerdida()));
}

// Opens on the current cost and writes the result with two decimals, so 12.5 becomes 12.50. That
// text change refreshes the total through the field's signal.
void ModalRegistrarMerma::abrirCalculadora() {
    // The calculator never calls back after this form is gone; it never touches the quantity.
    ErpCalculadoraModal::show(this, costo(), [this](double valor) { _costo->setText(core::formatFixed(valor, 2)); });
}

// Both fields are judged before returning, so both errors can show at once, and a corrected field
// loses its error on the next try.
bool ModalRegistrarMerma::validar() {
    const bool cantidadValida = esNumeroTecleado(_cantidad->text()) && cantidad() > 0;
    // Text that is not a number reads as 0, which would pass this range test, so the text itself
    // is checked too. A typed cost of 0 is accepted, while a quantity of 0 is not.
    const bool costoValido = esNumeroTecleado(_costo->text()) && costo() >= 0;
    _errorCantidad->setText(QStringLiteral("Mayor a 0"));
    _errorCantidad->setVisible(!cantidadValida);
    _errorCosto->setText(QStringLiteral("Inválido"));
    _errorCosto->setVisible(!costoValido);
    return cantidadValida && costoValido;
}

// Runs the checks that can stop the save first, then locks the form, builds the record and sends
// it. While a save is pending, further calls return at once, so one form has at most one request
// in progress.
void ModalRegistrarMerma::guardarMerma() {
    if (_guardando || !validar()) {
        return;
    }
    if (!_producto) {
        SnackBar::show(this, QStringLiteral("Por favor, selecciona un producto del catálogo."), SnackBar::Kind::warning,
                       4000);
        return;
    }
    const auto idNegocio = _servicios.perfil ? _servicios.perfil->idNegocioActivo() : std::nullopt;
    if (!idNegocio || idNegocio->isEmpty() || !_servicios.mermas) {
        return;
    }
    // Locked only after the last early return, because from here on only the failure handler
    // unlocks the form.
    setGuardando(true);
    domain::ErpMerma m;
    m.idMerma = _idMerma;
    m.idNegocio = *idNegocio;
    m.idGrupo = idGrupo();
    m.idProducto = _producto->id;
    m.nombreProducto = _producto->nombre;
    // The record keeps the variant's name next to its id, looked up in the copied product. Without
    // a variant both stay unset.
    if (const auto idVariante = idVarianteSeleccionada()) {
        m.idVariante = idVariante;
        for (const auto& v : _producto->variantes) {
            if (v.idVariante == *idVariante) {
                m.nombreVariante = v.nombre;
            }
        }
    }
    m.cantidad = cantidad();
    m.costoUnitario = costo();
    m.totalPerdida = totalPerdida();
    m.motivo = _motivo;
    const QString notas = _notas->toPlainText().trimmed();
    // Notes made only of blanks are trimmed to nothing and left unset.
    if (!notas.isEmpty()) {
        m.notas = notas;
    }
    // The same value goes into the record and into the provider call below, so the record states
    // what was asked of the stock.
    m.descontoStock = descontarStock();
    if (_servicios.perfil && _servicios.perfil->profile()) {
        m.idUsuario = _servicios.perfil->profile()->id;
    }
    // The clock is read once, so the loss date and the creation date are identical.
    m.fecha = core::Clock::now();
    m.creadoEn = m.fecha;
    QPointer<ModalRegistrarMerma> yo(this);
    // Kept apart from the form because the success message is shown on the window, which stays
    // when the form closes.
    QPointer<QWidget> ventana(window());
    // Both handlers run with the provider as context, so they do not depend on the form being
    // alive; each checks its own pointer to it first.
    _servicios.mermas->registrarMerma(m, m.descontoStock)
        .then(_servicios.mermas.get(),
              [yo, ventana](const domain::ErpMerma&) {
                  if (!yo) {
                      return;
                  }
                  if (ventana) {
                      SnackBar::show(ventana, QStringLiteral("Pérdida por merma registrada exitosamente."),
                                     SnackBar::Kind::success, 4000);
                  }
                  // The form stays locked on success, since it is about to close.
                  if (auto* hoja = BottomSheet::of(yo)) {
                      hoja->finish();
                  }
              })
        .onFailed(_servicios.mermas.get(), [yo](const std::exception& error) {
            if (!yo) {
                return;
            }
            // Unlocks the form with its fields and its record id unchanged, so the user can
            // correct or repeat the same save.
            yo->setGuardando(false);
            // The application's own exceptions carry a QString message to show; for others, what()
            // is read as UTF-8.
            const auto* propio = dynamic_cast<const core::KorvelException*>(&error);
            SnackBar::show(yo,
                           QStringLiteral("Error al registrar merma: ") +
                               (propio != nullptr ? propio->message() : QString::fromUtf8(error.what())),
                           SnackBar::Kind::error, 4000);
        });
}

// Keeps the flag, the button, the wheel and the sheet in step. The sheet cannot be dismissed while
// a save is pending, so the user stays to see its result.
void ModalRegistrarMerma::setGuardando(bool guardando) {
    _guardando = guardando;
    _guardar->setEnabled(!guardando);
    _rueda->setVisible(guardando);
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->setDismissible(!guardando);
    }
}

} // namespace korvel::ui::erp
