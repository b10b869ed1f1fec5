/*
 * Shows a card to set, change or remove the tip of a sale, typed as an amount or as a percentage,
 * and to pick the jar it goes to. Typing, the quick chips and a change of type all end in
 * actualizar(), which recomputes the summary from the field. The jars are loaded after the first
 * show and fill the selector. guardar() rounds the amounts, saves the sale and then assigns the
 * jar. show() wraps all this in a future that gives the updated sale, or an empty optional when
 * nothing was saved.
 */
#include "app/presentation/screens/mesas/modal_propina_mesa.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/nombre_mesa.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace korvel::ui {

using domain::CajitaPropina;
using domain::Venta;

namespace {

const QColor kAzul = core::brand::primaryLight;

// Shared by the two type chips and the quick amounts. The quick ones switch checkable off again,
// since they act as plain buttons and hold no state.
QPushButton* chip(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(36);
    b->setStyleSheet(theme::hoja("QPushButton { background: @superficie; border: 1px solid %1; border-radius: 18px; "
                                 "padding: 0 14px; font-size: 14px; color: %2; }"
                                 "QPushButton:checked { background: %3; color: @textoInverso; border-color: %3; }")
                         .arg(core::brand::neutralBorder.name(), core::brand::text.name(), kAzul.name()));
    return b;
}

QLabel* etiqueta(const QString& texto, int puntos, core::FontWeight peso, const QColor& color) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(puntos, peso));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return l;
}

} // namespace

// In doubles 1.005 * 100 gives 100.49999999999999, which would round down to 1.00; the nudge lifts
// it past the half and the result is 1.01. A nudge of 1e-7 centavos moves only values that close
// to a half. Negative amounts are nudged away from zero as well.
double redondearCentavos(double monto) {
    // std::round sends halves away from zero; the nudge keeps 2.675 (stored as 2.67499...) at 2.68.
    const double centavos = monto * 100.0;
    return std::round(centavos + (centavos >= 0 ? 1e-7 : -1e-7)) / 100.0;
}

// Keeps the longest valid start of the text and drops the rest: "12.345" gives "12.34", "12a3"
// gives "12" and "12." stays, so a decimal can still be typed. Text that does not begin with a
// digit, such as ".5", gives an empty string.
QString ModalPropinaMesa::filtrarMonto(const QString& texto) {
    static const QRegularExpression patron(QStringLiteral("^\\d+\\.?\\d{0,2}"));
    const auto m = patron.match(texto);
    return m.hasMatch() ? m.captured(0) : QString();
}

// Three separate passes, so the kind of match outranks the position in the list. With A active and
// without employees, and B active and listing e1, e1 gets B although A comes first, while e2 gets
// A. The last pass takes the first active jar, whoever it lists. An empty employee id skips the
// first kind of match, and with no active jar the result is empty.
std::optional<QString> ModalPropinaMesa::cajitaDeEmpleado(const std::vector<CajitaPropina>& cajitas,
                                                          const QString& idEmpleado) {
    for (const auto& c : cajitas) {
        if (c.activa && !idEmpleado.isEmpty() && c.empleadosIds.contains(idEmpleado)) {
            return c.idCajita;
        }
    }
    for (const auto& c : cajitas) {
        if (c.activa && c.empleadosIds.isEmpty()) {
            return c.idCajita;
        }
    }
    for (const auto& c : cajitas) {
        if (c.activa) {
            return c.idCajita;
        }
    }
    return std::nullopt;
}

ModalPropinaMesa::ModalPropinaMesa(Venta venta, PropinaMesaServicios servicios, QString idSolicitante, QWidget* parent)
    : QWidget(parent), _venta(std::move(venta)), _s(std::move(servicios)), _idSolicitante(std::move(idSolicitante)) {
    setObjectName(QStringLiteral("ModalPropinaMesa"));
    setMinimumWidth(340);
    setMaximumWidth(480);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 18, 20, 18);
    v->setSpacing(10);

    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("volunteer_activism").pixmap(28, kAzul));
    cabecera->addWidget(icono);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(0);
    titulos->addWidget(etiqueta(QStringLiteral("PROPINA DEL CLIENTE"), 15, core::FontWeight::extraBold, kAzul));
    const QString mesa = core::nombreMesa(_venta.nombreMesa.value_or(QString()));
    // A sale without a table name is identified by its folio instead.
    const QString sub = mesa.isEmpty() ? QStringLiteral("Folio #") + _venta.folio : mesa;
    titulos->addWidget(etiqueta(sub, 13, core::FontWeight::medium, core::brand::textSecondary));
    cabecera->addLayout(titulos, 1);
    auto* cerrar = new QToolButton;
    cerrar->setObjectName(QStringLiteral("cerrarPropina"));
    cerrar->setIcon(core::MaterialIcon("close").icon(22, core::brand::textSecondary));
    cerrar->setAutoRaise(true);
    // Closing this way leaves _guardada unset, so show() delivers an empty optional. Outside a
    // BottomSheet there is nothing to finish and the click has no effect.
    connect(cerrar, &QToolButton::clicked, this, [this] {
        if (auto* hoja = BottomSheet::of(this)) {
            hoja->finish();
        }
    });
    cabecera->addWidget(cerrar, 0, Qt::AlignTop);
    v->addLayout(cabecera);

    auto* tipos = new QHBoxLayout;
    _chipMonto = chip(QStringLiteral("Monto ($)"), QStringLiteral("tipoMonto"));
    _chipPorcentaje = chip(QStringLiteral("Porcentaje (%)"), QStringLiteral("tipoPorcentaje"));
    connect(_chipMonto, &QPushButton::clicked, this, [this] { setTipo(Tipo::monto); });
    connect(_chipPorcentaje, &QPushButton::clicked, this, [this] { setTipo(Tipo::porcentaje); });
    tipos->addWidget(_chipMonto);
    tipos->addWidget(_chipPorcentaje);
    tipos->addStretch();
    v->addLayout(tipos);

    _etiquetaCampo = etiqueta(QString(), 13, core::FontWeight::semiBold, core::brand::text);
    v->addWidget(_etiquetaCampo);
    auto* campo = new CampoMonto;
    campo->setComa(ComaMonto::rechazada);
    campo->setExigeDigitoInicial(true);
    _campo = campo;
    _campo->setObjectName(QStringLiteral("valorPropina"));
    _campo->setMinimumHeight(44);
    _campo->setText(_venta.propina > 0 ? QString::number(std::round(_venta.propina), 'f', 0) : QString());
    // textEdited fires for the user's typing and not for setText(), so the correction below cannot
    // call this handler again. For the same reason, code that sets the text itself has to call
    // actualizar() afterwards.
    connect(_campo, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QString limpio = filtrarMonto(texto);
        // Set only when something was cut, because setText() moves the cursor to the end and would
        // disturb an edit in the middle of the number.
        if (limpio != texto) {
            _campo->setText(limpio);
        }
        actualizar();
    });
    v->addWidget(_campo);

    _rapidos = new QWidget;
    auto* filaRapidos = new QHBoxLayout(_rapidos);
    filaRapidos->setContentsMargins(0, 0, 0, 0);
    filaRapidos->setSpacing(6);
    v->addWidget(_rapidos);

    v->addWidget(
        etiqueta(QStringLiteral("Cajita de propinas destino:"), 13, core::FontWeight::semiBold, core::brand::text));
    _cajitaGeneral = etiqueta(QStringLiteral("Cajita General"), 14, core::FontWeight::medium, core::brand::text);
    _cajitaGeneral->setObjectName(QStringLiteral("cajitaGeneral"));
    v->addWidget(_cajitaGeneral);
    _selectorCajita = new QComboBox;
    _selectorCajita->setObjectName(QStringLiteral("selectorCajita"));
    _selectorCajita->setMinimumHeight(40);
    _selectorCajita->hide();
    // activated is emitted for a choice by the user, not for changes made in code. Filling the
    // list in aplicarCajitas() therefore does not overwrite _cajita.
    connect(_selectorCajita, &QComboBox::activated, this,
            [this](int i) { _cajita = _selectorCajita->itemData(i).toString(); });
    v->addWidget(_selectorCajita);

    auto* resumen = new QFrame;
    resumen->setObjectName(QStringLiteral("resumenPropina"));
    resumen->setStyleSheet(QStringLiteral("#resumenPropina { background: %1; border-radius: 12px; }")
                               .arg(core::brand::pageBackground.name()));
    auto* g = new QVBoxLayout(resumen);
    g->setContentsMargins(14, 10, 14, 10);
    // Receives the member pointer by reference and stores the new value label in it, so
    // actualizar() can write to it later.
    const auto filaResumen = [g](const QString& texto, QLabel*& valor, const QString& nombre) {
        auto* f = new QHBoxLayout;
        f->addWidget(new QLabel(texto));
        f->addStretch();
        valor = new QLabel;
        valor->setObjectName(nombre);
        f->addWidget(valor);
        g->addLayout(f);
    };
    filaResumen(QStringLiteral("Subtotal de la mesa:"), _subtotal, QStringLiteral("subtotalMesa"));
    filaResumen(QStringLiteral("Propina del cliente:"), _propina, QStringLiteral("propinaCliente"));
    auto* linea = new QFrame;
    linea->setFrameShape(QFrame::HLine);
    g->addWidget(linea);
    filaResumen(QStringLiteral("Nuevo total a pagar:"), _total, QStringLiteral("nuevoTotal"));
    _total->setFont(core::AppFonts::font(16, core::FontWeight::extraBold));
    v->addWidget(resumen);

    auto* botones = new QHBoxLayout;
    _quitar = new QPushButton(QStringLiteral("Quitar"));
    _quitar->setObjectName(QStringLiteral("quitarPropina"));
    _quitar->setMinimumHeight(44);
    _quitar->setStyleSheet(theme::hoja("QPushButton { color: %1; border: 1px solid %1; border-radius: 12px; "
                                       "background: @superficie; padding: 0 16px; font-weight: bold; }")
                               .arg(core::brand::danger.name()));
    // There is something to remove only if the sale arrived with a tip; removing it means saving a
    // tip of 0.
    _quitar->setVisible(_venta.propina > 0);
    connect(_quitar, &QPushButton::clicked, this, [this] { guardar(0.0); });
    _guardar = new QPushButton(QStringLiteral("Guardar propina"));
    _guardar->setObjectName(QStringLiteral("guardarPropina"));
    _guardar->setMinimumHeight(44);
    _guardar->setIcon(core::MaterialIcon("check").icon(20, theme::color(theme::Rol::textoInverso)));
    _guardar->setStyleSheet(theme::hoja("QPushButton { color: @textoInverso; background: %1; border: none; "
                                        "border-radius: 12px; font-weight: bold; }"
                                        "QPushButton:disabled { background: %2; }")
                                .arg(kAzul.name(), core::brand::textSecondary.name()));
    connect(_guardar, &QPushButton::clicked, this, [this] { guardar(propinaCalculada()); });
    // Enter saves just as the button does. The field stays enabled during a save, so it is the
    // _guardando flag, not the disabled button, that stops a second one from here.
    connect(_campo, &QLineEdit::returnPressed, this, [this] { guardar(propinaCalculada()); });
    botones->addWidget(_quitar);
    botones->addWidget(_guardar, 1);
    v->addLayout(botones);

    // Comes last because it fills the quick chips and writes the summary, which need _rapidos, the
    // field and the three value labels to exist.
    setTipo(Tipo::monto);
}

void ModalPropinaMesa::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus waits for the next turn of the event loop, when the show has been handled. Using the
    // field as the timer's context cancels the call if the field is destroyed first.
    QTimer::singleShot(0, _campo, [c = _campo] { c->setFocus(); });
    // The jars are requested once per card, even if it is hidden and shown again.
    if (!_cargoPedido) {
        _cargoPedido = true;
        QTimer::singleShot(0, this, &ModalPropinaMesa::cargarCajitas);
    }
}

// The typed number is kept when the type changes: on a subtotal of 500, a 20 goes from 20 pesos to
// 20 percent, which is 100.
void ModalPropinaMesa::setTipo(Tipo tipo) {
    if (tipo != _tipo) {
        Haptics::selection();
    }
    _tipo = tipo;
    // Both states are set even when the type is unchanged: clicking the chosen chip unchecks it,
    // and this checks it again.
    _chipMonto->setChecked(tipo == Tipo::monto);
    _chipPorcentaje->setChecked(tipo == Tipo::porcentaje);
    _etiquetaCampo->setText(tipo == Tipo::monto ? QStringLiteral("Monto de propina en pesos ($):")
                                                : QStringLiteral("Porcentaje sobre la cuenta (%):"));
    _campo->setPlaceholderText(tipo == Tipo::monto ? QStringLiteral("Ej. 20") : QStringLiteral("Ej. 10"));
    reconstruirChips();
    actualizar();
}

void ModalPropinaMesa::reconstruirChips() {
    auto* fila = _rapidos->layout();
    // Widgets are deleted at once, not with deleteLater(). That holds because the calls come from
    // the constructor and the type chips; a quick chip's own click must not lead here, or it would
    // delete the button that is emitting. The stretch item has a null widget, which delete
    // accepts.
    while (QLayoutItem* item = fila->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<int> valores =
        _tipo == Tipo::porcentaje ? QList<int>{5, 10, 15, 20} : QList<int>{10, 15, 20, 30, 50, 100};
    for (int valor : valores) {
        const QString texto = _tipo == Tipo::porcentaje ? QStringLiteral("%1%").arg(valor)
                                                        : QStringLiteral("+") + core::formatMetaMoney(valor);
        auto* b = chip(texto, QStringLiteral("rapido_%1").arg(valor));
        b->setCheckable(false);
        // A quick value replaces the text of the field and is not added to it, despite the plus
        // sign on the amounts.
        connect(b, &QPushButton::clicked, this, [this, valor] {
            Haptics::selection();
            _campo->setText(QString::number(valor));
            actualizar();
        });
        fila->addWidget(b);
        // Shown after addWidget() has given it a parent; a widget without one would open as a
        // window of its own.
        b->show();
    }
    static_cast<QHBoxLayout*>(fila)->addStretch();
}

// Empty or unreadable text, zero and negative values all count as no tip. The result is not
// rounded here; guardar() does that.
double ModalPropinaMesa::propinaCalculada() const {
    bool ok = false;
    const double valor = _campo->text().trimmed().toDouble(&ok);
    if (!ok || valor <= 0) {
        return 0.0;
    }
    if (_tipo == Tipo::monto) {
        return valor;
    }
    // The percentage is taken on the subtotal, or on the total when the subtotal is not positive:
    // 10 percent of a subtotal of 350 gives 35.
    const double base = _venta.subtotal > 0 ? _venta.subtotal : _venta.total;
    return base * (valor / 100.0);
}

// The total already includes the previous tip, so that one comes out before the new one goes in: a
// total of 230 with a tip of 30, changed to 50, gives 250 and not 280. Both steps stop at zero.
double ModalPropinaMesa::nuevoTotal(double propina) const {
    const double sinPropina = std::max(0.0, _venta.total - _venta.propina);
    return std::max(0.0, sinPropina + propina);
}

// Has to run after each change to the field or the type. The jar has no part in it, as it does not
// alter the amounts.
void ModalPropinaMesa::actualizar() {
    const double propina = propinaCalculada();
    const QColor color = propina > 0 ? kAzul : core::brand::textSecondary;
    _subtotal->setText(core::formatMoney(_venta.subtotal));
    _subtotal->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    _propina->setText(QStringLiteral("+") + core::formatMoney(propina));
    _propina->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(color.name()));
    _total->setText(core::formatMoney(nuevoTotal(propina)));
}

// Without a loader or a business id, or if the load fails, the selector stays hidden and the
// general jar label remains. _cajita is then empty and guardar() assigns no jar.
void ModalPropinaMesa::cargarCajitas() {
    if (!_s.cargarCajitas || _venta.idNegocio.isEmpty()) {
        return;
    }
    QPointer<ModalPropinaMesa> yo(this);
    esperarFuturo(this, _s.cargarCajitas(_venta.idNegocio), [yo](const Resultado<std::vector<CajitaPropina>>& r) {
        if (yo && r.ok()) {
            yo->aplicarCajitas(*r.valor);
        }
    });
}

void ModalPropinaMesa::aplicarCajitas(std::vector<CajitaPropina> cajitas) {
    _cajitas = std::move(cajitas);
    // The effective jar: the chosen one while it is loaded, else the requester's, else the first.
    const bool elegidaCargada =
        _cajita && std::any_of(_cajitas.begin(), _cajitas.end(), [&](const auto& c) { return c.idCajita == *_cajita; });
    if (!elegidaCargada) {
        // When no jar is active the employee rule gives nothing, and the first loaded jar is
        // taken, so a non-empty list always ends with a selection.
        _cajita = cajitaDeEmpleado(_cajitas, _idSolicitante);
        if (!_cajita && !_cajitas.empty()) {
            _cajita = _cajitas.front().idCajita;
        }
    }
    _selectorCajita->clear();
    for (const auto& c : _cajitas) {
        _selectorCajita->addItem(c.nombre, c.idCajita);
    }
    // Adding the first item to an empty QComboBox makes it current, so the row shown has to be
    // moved to the effective jar by its id. Otherwise the selector could show one jar while the
    // save used another.
    if (_cajita) {
        _selectorCajita->setCurrentIndex(_selectorCajita->findData(*_cajita));
    }
    _selectorCajita->setVisible(!_cajitas.empty());
    _cajitaGeneral->setVisible(_cajitas.empty());
}

// Ignored while a save is under way or when there is no service to save with. The flag goes up
// before the call and comes down only on failure; after a success it stays up while the card
// closes.
void ModalPropinaMesa::guardar(double propinaTecleada) {
    if (_guardando || !_s.guardarPropina) {
        return;
    }
    _guardando = true;
    Haptics::medium();
    _quitar->setEnabled(false);
    _guardar->setEnabled(false);
    _guardar->setText(QStringLiteral("Guardando..."));
    _guardar->setIcon(QIcon());
    // Money is stored in centavos: the tip and the new total rounded before they leave.
    const double propina = redondearCentavos(propinaTecleada);
    const double total = redondearCentavos(nuevoTotal(propina));
    QPointer<ModalPropinaMesa> yo(this);
    // The callback works on copies of the sale, the jar and the services, so assigning the jar
    // does not need the card to be alive. They also fix the jar at the moment of saving, whatever
    // is chosen in the selector meanwhile.
    const Venta venta = _venta;
    const std::optional<QString> cajita = _cajita;
    const PropinaMesaServicios s = _s;
    esperarFuturo(this, _s.guardarPropina(venta.idVenta, total, propina),
                  [yo, venta, cajita, s, propina](const Resultado<Venta>& r) {
                      // On failure the card stays open with the typed value and the chosen jar,
                      // and the buttons return to their first state so the user can try again. No
                      // jar is assigned in this case.
                      if (!r.ok()) {
                          if (yo) {
                              yo->_guardando = false;
                              yo->_quitar->setEnabled(true);
                              yo->_guardar->setEnabled(true);
                              yo->_guardar->setText(QStringLiteral("Guardar propina"));
                              yo->_guardar->setIcon(
                                  core::MaterialIcon("check").icon(20, theme::color(theme::Rol::textoInverso)));
                              SnackBar::show(yo, QStringLiteral("Error al actualizar propina: ") + r.error,
                                             SnackBar::Kind::error);
                          }
                          return;
                      }
                      // The jar is assigned only after the sale was saved and only for a positive
                      // tip. Otherwise, as when the tip is removed, the jars are requested again.
                      // The result of either call is dropped, so it does not delay closing or
                      // change the outcome.
                      if (propina > 0 && cajita && !cajita->isEmpty() && s.asignarCajita) {
                          (void)s.asignarCajita(*cajita, venta.idNegocio, venta.idVenta);
                      } else if (!venta.idNegocio.isEmpty() && s.cargarCajitas) {
                          (void)s.cargarCajitas(venta.idNegocio);
                      }
                      if (yo) {
                          // Stored before finish(), because the closing callback in show() reads
                          // guardada() to fill the result. The true passed to finish() is not what
                          // show() looks at.
                          yo->_guardada = *r.valor;
                          if (auto* hoja = BottomSheet::of(yo)) {
                              hoja->finish(QVariant(true));
                          }
                      }
                  });
}

// The future finishes in one of two ways, by the closing callback or by the destruction of the
// card, so a caller is not left waiting if the card goes away without closing normally. Whichever
// comes first delivers the result, and the isFinished() test keeps the other from finishing it
// twice.
QFuture<std::optional<Venta>> ModalPropinaMesa::show(QWidget* contexto, const Venta& venta,
                                                     PropinaMesaServicios servicios, const QString& idSolicitante) {
    auto promesa = std::make_shared<QPromise<std::optional<Venta>>>();
    promesa->start();
    auto* modal = new ModalPropinaMesa(venta, std::move(servicios), idSolicitante);
    auto resultado = std::make_shared<std::optional<Venta>>();
    // destroyed is emitted from the QObject destructor, when the members of the card are already
    // gone. That is why the result is read from the shared holder and not from the card; it is
    // still empty if the closing callback did not run.
    QObject::connect(modal, &QObject::destroyed, [promesa, resultado] {
        if (!promesa->future().isFinished()) {
            promesa->addResult(*resultado);
            promesa->finish();
        }
    });
    QPointer<ModalPropinaMesa> m(modal);
    // The card may no longer exist when this runs, hence the guarded pointer; the holder then
    // keeps its empty value and the caller sees that nothing was saved.
    abrirModalAdaptable(contexto, modal, [m, promesa, resultado](const QVariant&) {
        if (m) {
            *resultado = m->guardada();
        }
        if (!promesa->future().isFinished()) {
            promesa->addResult(*resultado);
            promesa->finish();
        }
    });
    return promesa->future();
}

} // namespace korvel::ui
