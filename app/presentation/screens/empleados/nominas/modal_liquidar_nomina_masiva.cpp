/*
 * Pays several employees in one run: it proposes whom to pay, computes each net amount with
 * punctuality bonus and loan deduction, and sends the payrolls one after another. recalcular
 * rebuilds the rows from the candidates, the selection, the paid ids and the attendance, then
 * refrescar updates the total and the buttons. confirmar passes through an optional warning and
 * the authorisation to iniciarLote, which freezes the figures, and pagarSiguiente chains itself
 * until the lot ends or a payment fails. A completed lot reloads the data, prints receipts if
 * asked and closes the dialog.
 */
#include "app/presentation/screens/empleados/nominas/modal_liquidar_nomina_masiva.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/id_derivado.h"
#include "app/core/utils/montos.h"
#include "app/core/utils/temporizador.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/nominas_provider.h"
#include "app/presentation/screens/empleados/asistencias/widgets/dialogo_asistencias_kit.h"
#include "app/presentation/screens/empleados/nominas/liquidacion_comun.h"
#include "app/presentation/screens/empleados/nominas/nominas_reglas.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/pintura_tarjeta.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using theme::Rol;
namespace kit = dialogo_asistencias;

namespace {

// Height of the painted box; the gap below is added to the row height, so a row takes 68 + 6 = 74
// pixels and paint must leave the last 6 empty.
constexpr int kAltoFila = 68;
constexpr int kEntreFilas = 6;

// Paints the whole row itself, tick box included, so no row holds child widgets. The list reports
// the click, which means a row toggles wherever it is hit and not only on the box.
class FilaNominaDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The same size for every row, which the list relies on because it is set to uniform item
    // sizes. A height that depended on the row would break its layout.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {320, kAltoFila + kEntreFilas};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The row data is read straight from the model instead of through roles. The cast is
        // unchecked, so the view must use ModeloNominaMasiva directly; a proxy model in between
        // would make it invalid.
        const auto& f =
            static_cast<const ModeloNominaMasiva*>(index.model())->filas()[static_cast<std::size_t>(index.row())];
        // The half pixel inset keeps a one pixel antialiased border sharp, and the bottom also
        // gives up the gap between rows.
        const QRectF caja = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -kEntreFilas - 0.5);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // Paid wins over selected: a paid row keeps the neutral frame and gets a grey tick, so it
        // cannot be mistaken for one that is still to be paid.
        const bool marcada = f.seleccionada && !f.pagada;
        pintura::marco(*p, caja, theme::color(marcada ? Rol::exitoFondo : Rol::superficie),
                       theme::color(marcada ? Rol::exito : Rol::borde), marcada ? 1.5 : 1, 12);
        // The focus frame is drawn by hand, inside the border, since the base class painting is
        // not called. It is what shows keyboard users the row Space acts on.
        if (option.state & QStyle::State_HasFocus) {
            pintura::marco(*p, caja.adjusted(1.5, 1.5, -1.5, -1.5), Qt::transparent, theme::color(Rol::primario), 1,
                           11);
        }
        // The tick box.
        const QRectF tick(caja.left() + 12, caja.center().y() - 11, 22, 22);
        p->setPen(QPen(theme::color(f.pagada ? Rol::textoTenue : (marcada ? Rol::exito : Rol::bordeFuerte)), 2));
        p->setBrush(marcada ? theme::color(Rol::exito) : theme::color(Rol::superficie));
        p->drawRoundedRect(tick, 6, 6);
        if (marcada || f.pagada) {
            core::MaterialIcon("check").paint(*p, tick.adjusted(2, 2, -2, -2),
                                              theme::color(f.pagada ? Rol::textoTenue : Rol::textoInverso));
        }
        // Columns are laid out from both edges: the tick at the left, 120 pixels for the net pay
        // at the right, and the texts between. In a row 320 wide, x is 46.5 and derecha 307.5,
        // which leaves 307.5 - 120 - 8 - 46.5 = 133 for the texts.
        const double x = tick.right() + 12;
        const double anchoNeto = 120;
        const double derecha = caja.right() - 12;
        pintura::linea(*p, QRectF(derecha - anchoNeto, caja.top(), anchoNeto, caja.height()),
                       core::formatMoney(f.calculo.sueldoNeto), AppFonts::font(16, FontWeight::extraBold),
                       theme::color(f.pagada ? Rol::textoTenue : Rol::exito), Qt::AlignRight | Qt::AlignVCenter);
        const QString chip = f.pagada ? QStringLiteral("Pagado")
                                      : (f.empleado.saldoSueldoPendiente > 0 ? QStringLiteral("Acumulado")
                                                                             : QStringLiteral("Sueldo base"));
        const Rol tonoChip =
            f.pagada ? Rol::primario : (f.empleado.saldoSueldoPendiente > 0 ? Rol::exito : Rol::textoSecundario);
        const pintura::Pildora estilo{AppFonts::font(10, FontWeight::bold), theme::color(tonoChip),
                                      theme::color(tonoChip, 30), QMarginsF(7, 1, 7, 1), 7};
        const QSizeF t = pintura::tamanoPildora(chip, estilo);
        const double anchoTextos = derecha - anchoNeto - 8 - x;
        const QFont nombre = AppFonts::font(14, FontWeight::bold);
        // The name takes its natural width so that the chip sits right after it, but gives way
        // when both do not fit. With 133 for the texts and a chip of 60, the name gets 65 at most.
        // The result can be negative in a very narrow row, hence the clamping to zero where it is
        // used.
        const double anchoNombre = std::min(anchoTextos - t.width() - 8,
                                            double(QFontMetrics(nombre).horizontalAdvance(f.empleado.nombre) + 8));
        pintura::linea(*p, QRectF(x, caja.top() + 10, std::max(0.0, anchoNombre), 22), f.empleado.nombre, nombre,
                       theme::color(Rol::textoPrincipal));
        pintura::pildora(*p, QPointF(x + std::max(0.0, anchoNombre) + 8, caja.top() + 12), chip, estilo);
        // tonoDetalle is the code set by detalleDe: 1 for a bonus alone, 2 when a loan is
        // deducted, 0 for the plain text.
        const Rol tono =
            f.tonoDetalle == 1 ? Rol::exitoTexto : (f.tonoDetalle == 2 ? Rol::avisoTexto : Rol::textoSecundario);
        pintura::linea(*p, QRectF(x, caja.top() + 36, anchoTextos, 20), f.detalle,
                       AppFonts::font(12, FontWeight::medium), theme::color(tono));
        p->restore();
    }
};

// Builds the second line of a row and returns its colour code through tono. With a bonus or a
// deduction it lists the figures; otherwise it shows role and pay period, with a note if an active
// rule made the employee lose the bonus. That note does not appear beside a loan deduction,
// because the first branch returns before it.
QString detalleDe(const domain::Empleado& e, const domain::CalculoNomina& c, const domain::EvaluacionPuntualidad& ev,
                  int& tono) {
    if (c.deduccionPrestamo > 0 || c.bonoPuntualidad > 0) {
        QStringList partes{QStringLiteral("Base: ") + core::formatMoney(c.sueldoBase)};
        if (c.bonoPuntualidad > 0) {
            partes << QStringLiteral("+Bono ") + core::formatMoney(c.bonoPuntualidad);
        }
        if (c.deduccionPrestamo > 0) {
            partes << QStringLiteral("Préstamo: -%1 (Resta %2)")
                          .arg(core::formatMoney(c.deduccionPrestamo), core::formatMoney(c.saldoDeudorRestante));
        }
        // The deduction decides the colour even when there is a bonus too: a bonus of 200 with a
        // loan deduction of 500 gives 2, the bonus alone gives 1.
        tono = c.deduccionPrestamo > 0 ? 2 : 1;
        return partes.join(QStringLiteral(" • "));
    }
    tono = 0;
    QString texto = domain::toWire(e.rol).toUpper() + QStringLiteral(" • ") + e.periodoPago;
    if (ev.reglaActiva && ev.bonoPerdido) {
        texto += QStringLiteral(" • Sin bono");
    }
    return texto;
}

} // namespace

// Replaces all rows under a model reset, so the view reads everything again. Indexes and
// references to rows taken before the call are no longer valid after it.
void ModeloNominaMasiva::setFilas(std::vector<FilaNominaMasiva> filas) {
    beginResetModel();
    _filas = std::move(filas);
    endResetModel();
}

int ModeloNominaMasiva::rowCount(const QModelIndex& parent) const {
    // A valid parent has no children, as Qt expects of a flat list model.
    return parent.isValid() ? 0 : static_cast<int>(_filas.size());
}

// Serves only what the view and the dialog need, as the delegate reads the rows directly. The name
// covers accessibility, since the painted text is not visible to a screen reader, and Qt::UserRole
// carries the employee id that toggling works with.
QVariant ModeloNominaMasiva::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto& f = _filas[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return f.empleado.nombre;
    }
    if (role == Qt::UserRole) {
        return f.empleado.id;
    }
    return {};
}

ModalLiquidarNominaMasiva::ModalLiquidarNominaMasiva(ServiciosNominas servicios, std::vector<domain::Empleado> personal,
                                                     QString idNegocio, QString idUsuario, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _idNegocio(std::move(idNegocio)), _idUsuario(std::move(idUsuario)) {
    setObjectName(QStringLiteral("ModalLiquidarNominaMasiva"));
    setMinimumWidth(360);
    setMaximumSize(560, 680);
    // Keeps employees with something to pay: an accrued balance or a base salary. personal is the
    // constructor's own copy, so its elements can be moved out, and it must not be read after this
    // loop.
    for (auto& e : personal) {
        if (e.saldoSueldoPendiente > 0 || e.sueldoBase > 0) {
            _candidatos.push_back(std::move(e));
        }
    }
    // Employees with accrued pay are preselected, and only if there are none is everybody
    // selected. With accrued balances of 0, 1500 and 0 and base salaries of 1200, 1000 and 0, the
    // first two are candidates and only the second starts selected.
    for (const auto& e : _candidatos) {
        if (e.saldoSueldoPendiente > 0) {
            _seleccion.insert(e.id);
        }
    }
    if (_seleccion.isEmpty()) {
        for (const auto& e : _candidatos) {
            _seleccion.insert(e.id);
        }
    }

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(20, 16, 20, 16);
    raiz->setSpacing(12);
    raiz->addWidget(kit::cabecera("groups", QStringLiteral("Liquidar Nómina"),
                                  QStringLiteral("Selecciona todos o ciertos empleados; el pago se descuenta del ERP."),
                                  QStringLiteral("cerrarMasiva"), &_cerrar, Rol::exito));
    connect(_cerrar, &QToolButton::clicked, this, &ModalLiquidarNominaMasiva::cerrar);
    // Without candidates the dialog holds just the notice and the close button. The list, the
    // model and the pay button are never created, which is why recalcular and totalSeleccion check
    // _modelo first.
    if (_candidatos.empty()) {
        auto* aviso = kit::etiqueta(QStringLiteral("Ningún empleado tiene sueldo configurado todavía."), 14,
                                    FontWeight::semiBold, Rol::textoSecundario, u"sinCandidatos");
        aviso->setAlignment(Qt::AlignCenter);
        aviso->setContentsMargins(0, 24, 0, 24);
        raiz->addWidget(aviso);
        return;
    }
    raiz->addWidget(construirContenido(), 1);
    // The credit provider is optional, the configuration is not. Either one changing can alter a
    // net amount, through the debt or through the bonus rule, so both trigger a full
    // recomputation.
    if (_s.credito.creditos) {
        connect(_s.credito.creditos.get(), &CreditosProvider::changed, this, &ModalLiquidarNominaMasiva::recalcular);
    }
    connect(_s.configuracion.get(), &ErpConfiguracionProvider::changed, this, &ModalLiquidarNominaMasiva::recalcular);
    // The first computation runs without attendance so that the rows appear at once; the callback
    // of cargarAsistencias computes them again with it.
    recalcular();
    cargarAsistencias();
}

ModalLiquidarNominaMasiva::~ModalLiquidarNominaMasiva() = default;

// Creates the controls that refrescar and ocupado work on. Texts that depend on the selection are
// left empty here and filled by the first recalcular, so that call has to come after this one.
QWidget* ModalLiquidarNominaMasiva::construirContenido() {
    auto* contenido = new QWidget;
    auto* col = new QVBoxLayout(contenido);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    _todos = new QPushButton;
    _todos->setObjectName(QStringLiteral("seleccionarTodos"));
    _todos->setCheckable(true);
    _todos->setMinimumHeight(40);
    _todos->setCursor(Qt::PointingHandCursor);
    _todos->setStyleSheet(theme::hoja("QPushButton { text-align: left; background: transparent; border: none;"
                                      " color: @textoPrincipal; font-weight: 700; padding-left: 4px; }"
                                      "QPushButton:checked { background: transparent; }"
                                      "QPushButton:disabled { color: @textoTenue; }"));
    // Connected to clicked and not to toggled: refrescar sets the checked state itself, which
    // emits toggled but not clicked, so it does not come back into seleccionarTodos.
    connect(_todos, &QPushButton::clicked, this, [this](bool marcado) { seleccionarTodos(marcado); });
    col->addWidget(_todos);

    _lista = new QListView;
    _lista->setObjectName(QStringLiteral("filasMasiva"));
    _lista->setFrameShape(QFrame::NoFrame);
    _lista->setUniformItemSizes(true);
    _lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view's own selection stays off because the selection lives in _seleccion as employee
    // ids, which survive the model resets. The current index still exists and serves the keyboard.
    _lista->setSelectionMode(QAbstractItemView::NoSelection);
    _lista->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    _lista->setMinimumHeight(kAltoFila * 3);
    _modelo = new ModeloNominaMasiva(_lista);
    _lista->setModel(_modelo);
    _lista->setItemDelegate(new FilaNominaDelegate(_lista));
    connect(_lista, &QListView::clicked, this, [this](const QModelIndex& i) {
        if (!_procesando) {
            alternar(i.data(Qt::UserRole).toString());
        }
    });
    auto* espacio = new QShortcut(QKeySequence(Qt::Key_Space), _lista);
    // Limited to the list having the focus, so Space keeps its normal effect on the buttons and
    // the other controls.
    espacio->setContext(Qt::WidgetShortcut);
    connect(espacio, &QShortcut::activated, this, [this] {
        if (!_procesando && _lista->currentIndex().isValid()) {
            alternar(_lista->currentIndex().data(Qt::UserRole).toString());
        }
    });
    col->addWidget(_lista, 1);

    auto* elecciones = new QHBoxLayout;
    auto* grupoCol = new QVBoxLayout;
    grupoCol->addWidget(
        kit::etiqueta(QStringLiteral("Cuenta ERP que Paga"), 11, FontWeight::extraBold, Rol::textoFuerte));
    const auto& configuracion = _s.configuracion->configuracion();
    // The group to preselect comes from the ERP provider, given the configured default if a
    // configuration is loaded. Without an ERP provider there is no default and the combo is built
    // from an empty list.
    const std::optional<QString> predeterminado =
        _s.credito.erp
            ? _s.credito.erp->resolveDefaultGrupoId(configuracion ? configuracion->idGrupoPredeterminado : std::nullopt)
            : std::nullopt;
    const std::vector<domain::GrupoNegocio> sinGrupos;
    _grupo = liquidacion::comboGrupos(_s.credito.erp ? _s.credito.erp->grupos() : sinGrupos, predeterminado,
                                      QStringLiteral("grupoMasiva"));
    grupoCol->addWidget(_grupo);
    auto* metodoCol = new QVBoxLayout;
    metodoCol->addWidget(kit::etiqueta(QStringLiteral("Método de Pago"), 11, FontWeight::extraBold, Rol::textoFuerte));
    _metodo = liquidacion::comboMetodo(QStringLiteral("metodoMasiva"));
    metodoCol->addWidget(_metodo);
    elecciones->addLayout(grupoCol, 1);
    elecciones->addLayout(metodoCol, 1);
    col->addLayout(elecciones);

    auto* fila = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->addWidget(kit::etiqueta(QStringLiteral("Imprimir nóminas en tickets separados"), 13, FontWeight::semiBold,
                                    Rol::textoPrincipal));
    textos->addWidget(kit::etiqueta(QStringLiteral("Emite un comprobante térmico individual por cada empleado"), 11.5,
                                    FontWeight::regular, Rol::textoSecundario));
    fila->addLayout(textos, 1);
    _separados = new ToggleSwitch;
    _separados->setObjectName(QStringLiteral("ticketsSeparados"));
    _separados->setChecked(true);
    fila->addWidget(_separados, 0, Qt::AlignVCenter);
    col->addLayout(fila);

    auto* caja = tarjetaFormulario(QStringLiteral("cajaTotalMasiva"), Rol::exitoBorde);
    auto* h = new QHBoxLayout(caja);
    h->setContentsMargins(14, 10, 14, 10);
    auto* t = new QVBoxLayout;
    _tituloTotal = kit::etiqueta({}, 11, FontWeight::extraBold, Rol::exitoTexto, u"tituloTotalMasiva");
    t->addWidget(_tituloTotal);
    t->addWidget(
        kit::etiqueta(QStringLiteral("Se descuenta de saldo ERP"), 11.5, FontWeight::medium, Rol::textoSecundario));
    h->addLayout(t, 1);
    _total = kit::etiqueta({}, 24, FontWeight::extraBold, Rol::exito, u"totalMasiva");
    _total->setWordWrap(false);
    h->addWidget(_total);
    col->addWidget(caja);

    auto* botones = new QHBoxLayout;
    botones->setSpacing(10);
    _cancelar = kit::botonSecundario(QStringLiteral("Cancelar"), QStringLiteral("cancelarMasiva"));
    connect(_cancelar, &QPushButton::clicked, this, &ModalLiquidarNominaMasiva::cerrar);
    _liquidar = kit::botonPrincipal({}, QStringLiteral("liquidarMasiva"), Rol::exito);
    connect(_liquidar, &QPushButton::clicked, this, &ModalLiquidarNominaMasiva::confirmar);
    botones->addWidget(_cancelar, 1);
    botones->addWidget(_liquidar, 1);
    col->addLayout(botones);
    return contenido;
}

// Fetches the last 30 days of attendance for the whole business in one query and groups the
// records by employee, instead of asking once per candidate. recalcular later hands each
// employee's records to the evaluator along with the bounds of that employee's pay period.
void ModalLiquidarNominaMasiva::cargarAsistencias() {
    const QDateTime ahora = core::Clock::now();
    QPointer<ModalLiquidarNominaMasiva> yo(this);
    esperarFuturo(
        this, _s.asistencias->consultarAsistenciasParaNomina(_idNegocio, ahora.addDays(-30).date(), ahora.date()),
        [yo](const ui::Resultado<std::vector<domain::AsistenciaEmpleado>>& r) {
            if (!yo) {
                return;
            }
            // Set on failure as well, so an error in the query does not block payment for good.
            // The rows are then evaluated with no attendance records and the error goes to the
            // log.
            yo->_asistenciasCargadas = true;
            if (!r.ok()) {
                qWarning().noquote() << "[ModalLiquidarNominaMasiva] Error cargando asistencias para bono: " + r.error;
            } else {
                for (const auto& a : *r.valor) {
                    yo->_asistencias[a.idEmpleado].push_back(a);
                }
            }
            yo->recalcular();
        });
}

// Rebuilds every row from the current state rather than patching single ones, so it can be called
// after any change: a toggle, a payment, new attendance, credits or configuration. It ends in
// refrescar, which makes a separate call to that unnecessary.
void ModalLiquidarNominaMasiva::recalcular() {
    if (!_modelo) {
        return;
    }
    const QDateTime ahora = core::Clock::now();
    const auto& configuracion = _s.configuracion->configuracion();
    // Stands in for employees without attendance records, who are still evaluated, just with an
    // empty list.
    const std::vector<domain::AsistenciaEmpleado> ninguna;
    std::vector<FilaNominaMasiva> filas;
    filas.reserve(_candidatos.size());
    for (const auto& e : _candidatos) {
        FilaNominaMasiva f;
        f.empleado = e;
        double deuda = 0.0;
        if (_s.credito.creditos) {
            f.cartera = _s.credito.creditos->buscarCarteraEmpleado(e.id);
            f.cuenta = _s.credito.creditos->buscarCuentaPorCobrarEmpleado(e);
            deuda = _s.credito.creditos->saldoDeudaTotalEmpleado(e);
        }
        const auto periodo = nominas::periodoDePago(e.periodoPago, ahora);
        f.inicio = periodo.inicio;
        f.fin = periodo.fin;
        const auto it = _asistencias.constFind(e.id);
        f.evaluacion = domain::EvaluadorPuntualidadNomina::evaluar(it != _asistencias.constEnd() ? *it : ninguna,
                                                                   configuracion, e, f.fin, f.inicio);
        domain::EntradaCalculoNomina entrada;
        // Accrued pay replaces the base salary and is not added to it: 1800 accrued with a base of
        // 1500 pays on 1800, and with nothing accrued on 1500.
        entrada.sueldoBase = e.saldoSueldoPendiente > 0 ? e.saldoSueldoPendiente : e.sueldoBase;
        entrada.bonoPuntualidad = f.evaluacion.bonoGanado;
        entrada.deudaActual = deuda;
        f.calculo = NominasProvider::calcularNominaAutomatica(e, entrada);
        f.pagada = _pagados.contains(e.id);
        f.seleccionada = _seleccion.contains(e.id);
        f.detalle = detalleDe(e, f.calculo, f.evaluacion, f.tonoDetalle);
        filas.push_back(std::move(f));
    }
    _modelo->setFilas(std::move(filas));
    refrescar();
}

// Adds the net pay of selected, unpaid rows in whole cents, so that rounding errors of doubles do
// not build up: 1250.10 and 980.25 add as 125010 + 98025 = 223035 and come back as 2230.35.
// Returns zero when there is no model.
double ModalLiquidarNominaMasiva::totalSeleccion() const {
    std::int64_t centavos = 0;
    if (_modelo) {
        for (const auto& f : _modelo->filas()) {
            if (f.seleccionada && !f.pagada) {
                centavos += core::aCentavos(f.calculo.sueldoNeto);
            }
        }
    }
    return core::desdeCentavos(centavos);
}

void ModalLiquidarNominaMasiva::alternar(const QString& idEmpleado) {
    // Paid employees cannot be selected again. refrescar counts on this when it compares the size
    // of the selection with the number still unpaid.
    if (_procesando || _pagados.contains(idEmpleado)) {
        return;
    }
    if (_seleccion.contains(idEmpleado)) {
        _seleccion.remove(idEmpleado);
    } else {
        _seleccion.insert(idEmpleado);
    }
    recalcular();
}

void ModalLiquidarNominaMasiva::seleccionarTodos(bool todos) {
    if (_procesando) {
        return;
    }
    // Starts from an empty selection in both cases, so unticking clears everything and ticking
    // adds each candidate not yet paid.
    _seleccion.clear();
    if (todos) {
        for (const auto& e : _candidatos) {
            if (!_pagados.contains(e.id)) {
                _seleccion.insert(e.id);
            }
        }
    }
    recalcular();
}

// Derives the header, the total and the pay button from the state. n counts candidates still
// unpaid and k the selected ones: with 5 candidates, 2 paid and 3 selected the header says all 3
// are selected, with 2 selected it shows 2/3. The n > 0 test stops 0 of 0 from counting as all.
void ModalLiquidarNominaMasiva::refrescar() {
    const int n = static_cast<int>(_candidatos.size()) - static_cast<int>(_pagados.size());
    const int k = static_cast<int>(_seleccion.size());
    const bool todos = k == n && n > 0;
    _todos->setChecked(todos);
    _todos->setText(todos ? QStringLiteral("Todos seleccionados (%1)").arg(n)
                          : QStringLiteral("Seleccionar todos (%1/%2)").arg(k).arg(n));
    _todos->setIcon((todos ? core::MaterialIcon("check_box") : core::MaterialIcon("check_box_outline_blank"))
                        .icon(22, theme::color(todos ? Rol::exito : Rol::textoSecundario)));
    _tituloTotal->setText(k == 1 ? QStringLiteral("TOTAL NETO (%1 EMPLEADO)").arg(k)
                                 : QStringLiteral("TOTAL NETO (%1 EMPLEADOS)").arg(k));
    // During a lot the total is the frozen one, because each paid employee leaves the selection
    // and the live sum would shrink with every payment.
    _total->setText(core::formatMoney(_procesando ? _totalLote : totalSeleccion()));
    if (_procesando) {
        _liquidar->setText(QStringLiteral("Pagando %1/%2...").arg(_progreso).arg(_lote.size()));
        _liquidar->setIcon({});
    } else {
        _liquidar->setText(QStringLiteral("Liquidar (%1)").arg(k));
        _liquidar->setIcon(core::MaterialIcon("payments").icon(18, theme::color(Rol::textoInverso)));
    }
    // This is the only place that enables the pay button: it needs a selection, loaded attendance
    // and no lot in progress.
    _liquidar->setEnabled(!_procesando && k > 0 && _asistenciasCargadas);
    _liquidar->setToolTip(_asistenciasCargadas ? QString() : QStringLiteral("Cargando asistencias del periodo..."));
}

// Counts the selected payrolls and those that overlap one already registered, asks for
// confirmation if there are any, then requests authorisation. Nothing is sent from here;
// iniciarLote runs only from the authorisation callback.
void ModalLiquidarNominaMasiva::confirmar() {
    if (_procesando || !_asistenciasCargadas) {
        return;
    }
    int cruzadas = 0;
    int seleccionadas = 0;
    for (const auto& f : _modelo->filas()) {
        if (!f.seleccionada || f.pagada) {
            continue;
        }
        ++seleccionadas;
        // The id reserved for this employee by an earlier attempt goes along with the period, so
        // the check can tell that payroll from others.
        if (nominas::nominaQueSeCruza(_s.nominas->nominas(), f.empleado.id, f.inicio, f.fin,
                                      _idsNomina.value(f.empleado.id))) {
            ++cruzadas;
        }
    }
    if (seleccionadas == 0) {
        return;
    }
    const QString total = core::formatMoney(totalSeleccion());
    QPointer<ModalLiquidarNominaMasiva> yo(this);
    // Shared by the direct path and the confirmation dialog. It may run long after this method has
    // returned, so it holds the dialog through a QPointer and the count and total by value.
    auto autorizarYPagar = [yo, seleccionadas, total] {
        if (!yo) {
            return;
        }
        liquidacion::autorizar(yo, yo->_s, yo->_idUsuario, QStringLiteral("Autorizar Liquidación de Nómina"),
                               QStringLiteral("Ingresa tu PIN de cajero para pagar %1 nómina(s).").arg(seleccionadas),
                               QStringLiteral("Total ERP: ") + total, [yo](const QString& idUsuario) {
                                   if (yo) {
                                       yo->iniciarLote(idUsuario);
                                   }
                               });
    };
    if (cruzadas == 0) {
        autorizarYPagar();
        return;
    }
    ConfirmacionAccion c;
    c.nombre = QStringLiteral("confirmarNominasCruzadas");
    c.nombreNo = QStringLiteral("noPagarCruzadas");
    c.nombreSi = QStringLiteral("pagarCruzadas");
    c.titulo = QStringLiteral("Nóminas ya pagadas");
    c.texto = QStringLiteral("%1 de los empleados seleccionados ya tiene(n) una nómina pagada en su periodo. "
                             "¿Pagar de todos modos?")
                  .arg(cruzadas);
    c.textoSi = QStringLiteral("Pagar de todos modos");
    c.colorSi = theme::color(Rol::aviso);
    confirmarAccion(this, c, autorizarYPagar);
}

// Turns the selected rows into a list of payrolls with their figures fixed, so the later
// recalculations change what is shown but not what is sent. Group, method and date are read once
// and shared by the newly built payrolls.
void ModalLiquidarNominaMasiva::iniciarLote(const QString& idUsuario) {
    // Checked again because the authorisation answers later than the click that asked for it.
    if (_procesando) {
        return;
    }
    const QDateTime ahora = core::Clock::now();
    const std::optional<QString> idGrupo = liquidacion::grupoElegido(_grupo);
    const auto& grupos = _s.credito.erp ? _s.credito.erp->grupos() : std::vector<domain::GrupoNegocio>();
    _nombreGrupoLote = nominas::nombreGrupo(grupos, idGrupo);
    const QString metodo = _metodo->currentData().toString();
    // Each attempt builds its own lot from what is still unpaid. If the third of 5 payments fails,
    // the two paid have left the selection and the next lot has 3 entries, counted from 0/3.
    _lote.clear();
    _resultados.clear();
    _siguiente = 0;
    std::int64_t total = 0;
    for (const auto& f : _modelo->filas()) {
        if (!f.seleccionada || f.pagada) {
            continue;
        }
        const QString id = f.empleado.id;
        // One payroll id per employee for the life of the dialog. A retry sends the same id again,
        // so it refers to the same payroll instead of creating another.
        if (!_idsNomina.contains(id)) {
            _idsNomina.insert(id, core::nuevoId());
        }
        // A payroll stored in part must be finished with the figures already sent, even if the row
        // now computes something else, so the kept one goes in unchanged and its own net pay
        // enters the total.
        if (const auto enParte = _enviosEnParte.constFind(id); enParte != _enviosEnParte.constEnd()) {
            _lote.push_back(*enParte); // stored in part: completed with what was sent
            total += core::aCentavos(enParte->nomina.sueldoNeto);
            continue;
        }
        Envio envio;
        domain::Nomina& n = envio.nomina;
        const auto& c = f.calculo;
        n.idNomina = _idsNomina.value(id);
        n.idNegocio = _idNegocio;
        n.idEmpleado = id;
        n.idGrupo = nominas::grupoDeEmpleado(f.empleado, idGrupo);
        n.idUsuario = idUsuario;
        n.fechaInicio = nominas::periodoDePago(f.empleado.periodoPago, ahora).inicio;
        n.fechaFin = ahora;
        n.fechaPago = ahora;
        n.creadoEn = ahora;
        n.sueldoBase = c.sueldoBase;
        // Records the accrued balance the figures were based on, separately from sueldoBase, which
        // may hold either that balance or the normal salary.
        n.saldoSueldoLeido = f.empleado.saldoSueldoPendiente;
        n.totalPercepciones = c.totalPercepciones;
        n.totalDeducciones = c.totalDeducciones;
        n.sueldoNeto = c.sueldoNeto;
        n.bonoPuntualidad = c.bonoPuntualidad;
        n.deduccionPrestamos = c.deduccionPrestamo;
        n.saldoDeudaAnterior = c.saldoDeudorAnterior;
        n.saldoDeudaRestante = c.saldoDeudorRestante;
        n.resumenAsistencia = f.evaluacion.toAuditJson();
        n.metodoPago = metodo;
        n.notas = QStringLiteral("Liquidación masiva de nómina");
        n.nombreEmpleado = f.empleado.nombre;
        n.telefono = f.empleado.telefono;
        n.nombre = _nombreGrupoLote;
        envio.cuenta = f.cuenta;
        envio.deduccion = c.deduccionPrestamo;
        if (f.cartera) {
            // Personal credit still owed, computed in cents and never below zero: charges of 500
            // with payments of 620 give -120, which is sent as 0.
            const double saldo =
                core::desdeCentavos(core::aCentavos(f.cartera->totalCargos) - core::aCentavos(f.cartera->totalAbonos));
            envio.saldoCreditoPersonal = saldo > 0 ? saldo : 0.0;
        }
        total += core::aCentavos(c.sueldoNeto);
        _lote.push_back(std::move(envio));
    }
    if (_lote.empty()) {
        return;
    }
    // The total and the progress must be in place before ocupado, because it calls refrescar,
    // which shows both as soon as _procesando is true.
    _totalLote = core::desdeCentavos(total);
    _progreso = 0;
    ocupado(true);
    pagarSiguiente();
}

// Sends one payroll and calls itself from the callback, so a payment starts only after the
// previous one succeeded. With 3 entries the index goes 0, 1, 2 and, on reaching 3, the data is
// reloaded and the lot finishes.
void ModalLiquidarNominaMasiva::pagarSiguiente() {
    if (_siguiente >= _lote.size()) {
        QPointer<ModalLiquidarNominaMasiva> yo(this);
        liquidacion::recargarTrasPago(_s.nominas.get(), _s, _idNegocio, [yo](const std::optional<QString>& error) {
            if (yo) {
                yo->terminarLote(error);
            }
        });
        return;
    }
    // A copy, captured by the callback too, so the answer is matched with exactly what was sent.
    // The wait is tied to the provider and not to the dialog, hence the check of yo before
    // anything is touched.
    const Envio envio = _lote[_siguiente];
    QPointer<ModalLiquidarNominaMasiva> yo(this);
    esperarFuturo(
        _s.nominas.get(),
        _s.nominas->liquidarNomina(envio.cuenta, _idNegocio, envio.nomina, envio.deduccion, envio.saldoCreditoPersonal),
        [yo, envio](const ui::Resultado<domain::LiquidacionNomina>& r) {
            if (!yo) {
                return;
            }
            const QString id = envio.nomina.idEmpleado;
            if (!r.ok()) {
                // A failure stops the lot: earlier payments stand and later employees are not
                // tried. If part of this one was stored, its figures are kept for the retry;
                // otherwise any kept ones are dropped and the next attempt uses freshly computed
                // figures with the same id.
                if (liquidacion::aplicadoEnParte(r.fallo)) {
                    yo->_enviosEnParte.insert(id, envio);
                } else {
                    yo->_enviosEnParte.remove(id);
                }
                yo->ocupado(false);
                SnackBar::show(yo, QStringLiteral("Error al liquidar nóminas: ") + r.error, SnackBar::Kind::error);
                return;
            }
            yo->_enviosEnParte.remove(id);
            yo->_pagados.insert(id);
            yo->_seleccion.remove(id);
            yo->_resultados.push_back(
                {r.valor->nomina, envio.nomina.saldoDeudaAnterior, envio.nomina.saldoDeudaRestante});
            // Both counters advance before recalcular, which displays the progress, and before the
            // next call, which would otherwise send the same payroll again.
            ++yo->_progreso;
            ++yo->_siguiente;
            yo->recalcular();
            yo->pagarSiguiente();
        });
}

// Runs once every payroll of the lot is paid. A reload error does not change that: it is only
// passed on to the final notice. _procesando stays true while receipts print, which keeps the
// dialog locked until the last one.
void ModalLiquidarNominaMasiva::terminarLote(const std::optional<QString>& errorRecarga) {
    QPointer<ModalLiquidarNominaMasiva> yo(this);
    auto final = [yo, errorRecarga] {
        if (!yo) {
            return;
        }
        const QString resumen = QStringLiteral("%1 nómina(s) liquidadas por %2 y descontadas de %3.")
                                    .arg(yo->_resultados.size())
                                    .arg(core::formatMoney(yo->_totalLote), yo->_nombreGrupoLote);
        // The window is taken before closing, since the notice is shown afterwards and must not
        // depend on the dialog. _procesando has to be cleared first, or cerrar would return
        // without doing anything.
        QPointer<QWidget> ventana = yo->window();
        yo->_procesando = false;
        yo->cerrar();
        liquidacion::avisarPago(ventana, resumen, errorRecarga);
    };
    if (_separados->isChecked() && _s.imprimir && !_resultados.empty()) {
        imprimirSiguiente(0, final);
        return;
    }
    final();
}

// Prints receipt i and goes on to the next after a pause, then calls alTerminar. For 3 receipts
// there are 2 pauses. The results must stay unchanged meanwhile, which holds because no new lot
// can start while _procesando is set.
void ModalLiquidarNominaMasiva::imprimirSiguiente(std::size_t i, std::function<void()> alTerminar) {
    if (i >= _resultados.size() || _cerrado) {
        alTerminar();
        return;
    }
    const Pagado& r = _resultados[i];
    QPointer<ModalLiquidarNominaMasiva> yo(this);
    liquidacion::imprimirRecibo(
        this, _s, this, QStringLiteral("Nómina ") + r.nomina.nombreEmpleado, r.nomina, r.deudaAnterior, r.deudaRestante,
        [yo, i, alTerminar] {
            if (!yo) {
                return;
            }
            if (i + 1 >= yo->_resultados.size()) {
                alTerminar(); // no pause after the last receipt
                return;
            }
            // The timer is created on first use and reused for later pauses. It comes from the
            // injected factory if there is one, otherwise from Qt.
            if (!yo->_pausa) {
                yo->_pausa = yo->_s.temporizadores ? yo->_s.temporizadores() : core::temporizadorQt();
            }
            yo->_pausa->iniciar(std::chrono::milliseconds(kPausaRecibosMs), false, [yo, i, alTerminar] {
                if (yo) {
                    yo->imprimirSiguiente(i + 1, alTerminar);
                }
            });
        });
}

// Locks or unlocks the dialog for the length of a lot, including dismissal of the sheet around it.
// The pay button is not in the list because refrescar, called last, enables it by its own
// conditions.
void ModalLiquidarNominaMasiva::ocupado(bool si) {
    _procesando = si;
    for (QWidget* w :
         std::initializer_list<QWidget*>{_cerrar, _todos, _lista, _grupo, _metodo, _separados, _cancelar}) {
        if (w) {
            w->setEnabled(!si);
        }
    }
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->setDismissible(!si);
    }
    refrescar();
}

// Refuses to close during a lot, so payments and receipts are not cut off halfway. _cerrado also
// ends a chain of receipts at its next step.
void ModalLiquidarNominaMasiva::cerrar() {
    if (_procesando) {
        return;
    }
    _cerrado = true;
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish();
    }
}

// Builds the dialog without a parent and hands it to abrirDialogoNomina, with the same width of
// 560 that the constructor sets as maximum. The returned pointer is for the caller to reach the
// open dialog.
ModalLiquidarNominaMasiva* ModalLiquidarNominaMasiva::mostrar(QWidget* contexto, const ServiciosNominas& servicios,
                                                              const std::vector<domain::Empleado>& personal,
                                                              const QString& idNegocio, const QString& idUsuario) {
    auto* modal = new ModalLiquidarNominaMasiva(servicios, personal, idNegocio, idUsuario);
    liquidacion::abrirDialogoNomina(contexto, modal, 560, false);
    return modal;
}

} // namespace korvel::ui
