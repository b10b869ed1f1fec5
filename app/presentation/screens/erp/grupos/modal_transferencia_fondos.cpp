/*
 * Builds the transfer dialog and runs the move through the ledger. The pair of chosen groups lives
 * in `_par`, not in the drop-downs: a choice writes an id there, and `refrescarGrupos` corrects
 * the pair and refills both boxes from it, at the start, after a new origin and whenever the
 * ledger reports a change. The amount lives in its text field, whether typed or sent by the
 * calculator, and is read only when needed. `ejecutar` checks the input, locks the dialog, starts
 * the transfer and, on the answer, unlocks it and either closes it with true or leaves it open for
 * another try.
 */
#include "app/presentation/screens/erp/grupos/modal_transferencia_fondos.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/id_derivado.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/erp_calculadora_modal.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/pintura_tarjeta.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace korvel::ui::erp {

using domain::GrupoNegocio;
using theme::Rol;

namespace {

constexpr int kAnchoMaximo = 480;
// The same role under which `addItem` stores its user data, so the id given there is found again
// by `itemData` and `findData`. The other two roles follow it and carry the raw values the
// delegate paints.
constexpr int kRolId = Qt::UserRole;
constexpr int kRolNombre = Qt::UserRole + 1;
constexpr int kRolBalance = Qt::UserRole + 2;
const QString kConfirmar = QStringLiteral("Confirmar Transferencia");

// A group entry of the drop-downs: its avatar, its name and its balance, green from 0 and red below.
class DelegadoGrupo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A row of 48 leaves 8 above and 8 below the 32 px avatar that `paint` draws.
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex&) const override {
        return {opcion.rect.width(), 48};
    }
    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRectF caja(opcion.rect);
        if (opcion.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
            p->fillRect(caja, theme::color(Rol::primarioClaro, 60));
        }
        // Paints the whole entry itself instead of calling the base class, because the item's own
        // text already joins name and balance and could not give them separate fonts and colours.
        const QIcon icono = indice.data(Qt::DecorationRole).value<QIcon>();
        icono.paint(p, QRect(opcion.rect.left() + 10, opcion.rect.top() + 8, 32, 32));
        const double balance = indice.data(kRolBalance).toDouble();
        const QString texto = core::formatMoney(balance);
        const QFont fuenteBalance = core::AppFonts::font(13, core::FontWeight::bold);
        // The balance is measured first so that the name gets only what is left. A balance 70
        // wide, for example, counts as 74 and keeps 90 free on the right, while 52 on the left
        // clears the avatar (10 + 32) and a gap of 10.
        const double anchoBalance = QFontMetricsF(fuenteBalance).horizontalAdvance(texto) + 4;
        pintura::linea(*p, caja.adjusted(52, 0, -(anchoBalance + 16), 0), indice.data(kRolNombre).toString(),
                       core::AppFonts::font(14, core::FontWeight::semiBold), theme::color(Rol::textoInverso));
        pintura::linea(*p, caja.adjusted(0, 0, -12, 0), texto, fuenteBalance,
                       theme::color(balance >= 0 ? Rol::exito : Rol::peligro), Qt::AlignRight | Qt::AlignVCenter);
        p->restore();
    }
};

// Draws the group's icon in its own colour on a disc of the same colour at alpha 50 of 255. The
// canvas is 64 px, and a 32 px glyph is centred by starting at 16, since (64 - 32) / 2 = 16.
QIcon avatar(const GrupoNegocio& g) {
    const QColor color = core::ErpIconHelper::parseColor(g.color);
    QPixmap lienzo(64, 64);
    lienzo.fill(Qt::transparent);
    QPainter p(&lienzo);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tinte = color;
    tinte.setAlpha(50);
    p.setPen(Qt::NoPen);
    p.setBrush(tinte);
    p.drawEllipse(QRectF(0, 0, 64, 64));
    core::ErpIconHelper::getIcon(g.icono).paint(p, QRectF(16, 16, 32, 32), color);
    // Painting has to end before the pixmap is handed to the icon, as the painter is still active
    // on it until then.
    p.end();
    return QIcon(lienzo);
}

QComboBox* selector(const QString& nombre) {
    auto* c = new QComboBox;
    c->setObjectName(nombre);
    c->setMinimumHeight(52);
    c->setIconSize(QSize(28, 28));
    c->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    // The combo box does not take ownership of a delegate, so the delegate is made its child and
    // goes away with it.
    c->setItemDelegate(new DelegadoGrupo(c));
    c->setStyleSheet(theme::hoja("QComboBox { background: @textoFuerte(150); color: @textoInverso; border: 1px solid "
                                 "@textoFuerte; border-radius: 12px; padding: 4px 12px; }"
                                 "QComboBox:focus { border: 1px solid @primarioClaro; }"
                                 "QComboBox::drop-down { border: none; width: 28px; }"
                                 "QComboBox QAbstractItemView { background: @panelOscuro; border: 1px solid "
                                 "@textoFuerte; outline: none; }"));
    return c;
}

// Replaces all entries and selects `elegido` by id, since positions shift when groups come or go.
// With no id, or with one that is not in the list, the index is -1 and the box shows no selection.
void llenar(QComboBox* c, const std::vector<GrupoNegocio>& grupos, const std::optional<QString>& elegido) {
    // Clearing and refilling moves the current index several times; no signal leaves the box until
    // the function returns.
    const QSignalBlocker bloqueo(c);
    c->clear();
    for (const auto& g : grupos) {
        // The closed box shows this joined text, while the delegate paints the open list from the
        // separate name and balance roles below.
        c->addItem(avatar(g), g.nombre + QStringLiteral("  ·  ") + core::formatMoney(g.balance), g.idGrupo);
        const int i = c->count() - 1;
        c->setItemData(i, g.nombre, kRolNombre);
        c->setItemData(i, g.balance, kRolBalance);
    }
    c->setCurrentIndex(elegido ? c->findData(*elegido, kRolId) : -1);
}

QLabel* rotulo(const QString& texto) {
    auto* l = textoConsola(texto, 13);
    l->setWordWrap(false);
    return l;
}

} // namespace

ModalTransferenciaFondos::ModalTransferenciaFondos(ErpProvider* erp, const ProfileProvider* perfil,
                                                   std::optional<QString> initialGrupoOrigenId, QWidget* parent)
    : QWidget(parent), _erp(erp), _perfil(perfil) {
    // The id may name a group the ledger does not have; the `refrescarGrupos` call that ends the
    // constructor then puts the first group in its place.
    _par.origen = std::move(initialGrupoOrigenId);
    setObjectName(QStringLiteral("ModalTransferenciaFondos"));
    setMaximumWidth(kAnchoMaximo);
    aplicarHojaConsola(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 22, 24, 22);
    v->setSpacing(10);

    QToolButton* cerrar = nullptr;
    v->addLayout(cabeceraConsola(QStringLiteral("Transferencia entre Cuentas"), &cerrar));
    connect(cerrar, &QToolButton::clicked, this, [this] {
        if (auto* hoja = BottomSheet::of(this)) {
            hoja->dismiss();
        }
    });

    v->addSpacing(4);
    v->addWidget(rotulo(QStringLiteral("Desde Cuenta (Origen):")));
    _origen = selector(QStringLiteral("origen"));
    // `activated` comes only from a choice by the user, never from `setCurrentIndex`, so a refill
    // cannot write back into `_par`.
    connect(_origen, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        _par.origen = _origen->itemData(i, kRolId).toString();
        // Choosing the present destination as origin frees the destination, and the refresh fills
        // it again. With groups A, B, C and destination B, choosing B as origin gives the pair B
        // to A.
        if (_par.destino == _par.origen) {
            _par.destino.reset();
        }
        refrescarGrupos();
    });
    v->addWidget(_origen);

    v->addWidget(rotulo(QStringLiteral("Hacia Cuenta (Destino):")));
    _destino = selector(QStringLiteral("destino"));
    // No refresh is needed here: the destination list already leaves the origin out, so the choice
    // cannot clash with it.
    connect(_destino, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { _par.destino = _destino->itemData(i, kRolId).toString(); });
    v->addWidget(_destino);

    v->addWidget(rotulo(QStringLiteral("Monto a Transferir (MXN):")));
    auto* filaMonto = new QHBoxLayout;
    filaMonto->setSpacing(8);
    auto* signo = tituloConsola(QStringLiteral("$"), 20);
    filaMonto->addWidget(signo);
    _monto = new CampoMonto;
    _monto->setObjectName(QStringLiteral("monto"));
    _monto->setPlaceholderText(QStringLiteral("0.00"));
    _monto->setFont(core::AppFonts::font(18, core::FontWeight::bold));
    connect(_monto, &QLineEdit::returnPressed, this, &ModalTransferenciaFondos::ejecutar);
    filaMonto->addWidget(_monto, 1);
    _calculadora = botonIconoConsola("calculate", QStringLiteral("calculadora"), QStringLiteral("Calculadora"), 48);
    connect(_calculadora, &QToolButton::clicked, this, &ModalTransferenciaFondos::abrirCalculadora);
    filaMonto->addWidget(_calculadora);
    v->addLayout(filaMonto);

    v->addWidget(rotulo(QStringLiteral("Concepto / Motivo (Opcional):")));
    _nota = new QLineEdit;
    _nota->setObjectName(QStringLiteral("nota"));
    _nota->setFont(core::AppFonts::font(14));
    _nota->setPlaceholderText(QStringLiteral("Ej. Compra de insumos, fondo de caja..."));
    connect(_nota, &QLineEdit::returnPressed, this, &ModalTransferenciaFondos::ejecutar);
    v->addWidget(_nota);

    v->addSpacing(8);
    _confirmar = botonPrincipalConsola(kConfirmar, QStringLiteral("confirmarTransferencia"));
    connect(_confirmar, &QPushButton::clicked, this, &ModalTransferenciaFondos::ejecutar);
    v->addWidget(_confirmar);

    if (_erp) {
        connect(_erp, &ErpProvider::changed, this, &ModalTransferenciaFondos::refrescarGrupos);
    }
    // Runs last because it fills both boxes, which must exist by now. Without a ledger they simply
    // stay empty.
    refrescarGrupos();
}

BottomSheet* ModalTransferenciaFondos::show(QWidget* contexto, ErpProvider* erp, const ProfileProvider* perfil,
                                            std::optional<QString> initialGrupoOrigenId,
                                            std::function<void(bool)> alCerrar) {
    return abrirModalAdaptableOscuro(contexto,
                                     new ModalTransferenciaFondos(erp, perfil, std::move(initialGrupoOrigenId)),
                                     kAnchoMaximo, [alCerrar = std::move(alCerrar)](const QVariant& r) {
                                         // Only a valid, true result counts as a transfer, and
                                         // only `ejecutar` finishes with one; the callback itself
                                         // may be empty.
                                         if (alCerrar) {
                                             alCerrar(r.isValid() && r.toBool());
                                         }
                                     });
}

void ModalTransferenciaFondos::refrescarGrupos() {
    static const std::vector<GrupoNegocio> kNinguno;
    const auto& grupos = _erp ? _erp->grupos() : kNinguno;
    // The pair is corrected before the boxes are filled, as `llenar` selects by its ids and the
    // destination list depends on the final origin. With an empty list the pair stays as it was
    // and neither box has a selection.
    ajustarTransferencia(_par, grupos);
    llenar(_origen, grupos, _par.origen);
    llenar(_destino, destinosTransferencia(grupos, _par.origen), _par.destino);
}

void ModalTransferenciaFondos::ponerMonto(double monto) {
    // Goes through the text, so a calculated amount is later read and checked by `ejecutar`
    // exactly like a typed one.
    _monto->setText(core::formatMontoCampo(monto));
}

void ModalTransferenciaFondos::abrirCalculadora() {
    // The answer may arrive when this dialog no longer exists; the guarded pointer turns it into a
    // no-op. The calculator opens with the typed amount, or with 0 when the text does not read as
    // a number.
    QPointer<ModalTransferenciaFondos> yo(this);
    ErpCalculadoraModal::show(this, montoTransferencia(_monto->text()), [yo](double valor) {
        if (yo) {
            yo->ponerMonto(valor);
        }
    });
}

// Locks or unlocks the dialog around a transfer. `ejecutar` sets it before calling the ledger and
// clears it on the answer, whatever the outcome. Outside a sheet only the flag and the button
// change.
void ModalTransferenciaFondos::ponerProcesando(bool si) {
    _procesando = si;
    _confirmar->setEnabled(!si);
    _confirmar->setText(si ? QStringLiteral("Procesando Traspaso...") : kConfirmar);
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->setDismissible(!si);
    }
}

void ModalTransferenciaFondos::ejecutar() {
    // Disabling the button is not enough, because Enter in the amount or reason field also lands
    // here; the flag stops a second transfer while one is running.
    if (_procesando || !_erp) {
        return;
    }
    if (!_par.origen || !_par.destino) {
        SnackBar::show(window(), QStringLiteral("Selecciona la cuenta de origen y destino."), SnackBar::Kind::error);
        return;
    }
    if (*_par.origen == *_par.destino) {
        SnackBar::show(window(), QStringLiteral("La cuenta de origen y destino no pueden ser iguales."),
                       SnackBar::Kind::error);
        return;
    }
    const double monto = montoTransferencia(_monto->text());
    // Refuses zero, negative amounts and any text that does not read as a number, which arrives as
    // 0: "1,500" ends here, "1500" goes on.
    if (!(monto > 0)) {
        SnackBar::show(window(), QStringLiteral("Ingresa un monto válido mayor a $0."), SnackBar::Kind::error);
        return;
    }
    const QString nota = _nota->text().trimmed();
    // Identifies the transfer as typed. The control character between the parts keeps them from
    // running into one another, so text moved from one part to the next gives a different
    // signature. The reason is trimmed first, so outer spaces make no difference.
    const QString firma = QStringList{*_par.origen, *_par.destino, core::formatFixed(monto), nota}.join(QChar(0x1f));
    // The same signature keeps the operation id. If 100 from A to B fails and is sent again
    // unchanged, the id is the same; changing it to 120 makes a new one. The signature holds three
    // separators and is never empty, so the first attempt always gets an id.
    if (firma != _firmaOperacion) {
        _firmaOperacion = firma;
        _idOperacion = core::nuevoId();
    }
    ponerProcesando(true);
    // Stays empty when there is no profile, and the transfer is then sent without a user.
    std::optional<QString> idUsuario;
    if (_perfil && _perfil->profile()) {
        idUsuario = _perfil->profile()->id;
    }
    QPointer<ModalTransferenciaFondos> yo(this);
    // Watched from the ledger, which outlives the dialog: a transfer that ends after a close says nothing.
    esperarFuturo(_erp.data(),
                  _erp->transferirFondos(*_par.origen, *_par.destino, idUsuario, nota, monto, _idOperacion),
                  [yo](const Resultado<std::monostate>& r) {
                      if (!yo) {
                          return;
                      }
                      // Comes before the outcome is looked at, so a failed transfer leaves the
                      // dialog usable. The fields, signature and id are untouched, and pressing
                      // the button again repeats the same operation.
                      yo->ponerProcesando(false);
                      if (!r.ok()) {
                          SnackBar::show(yo->window(), QStringLiteral("Error al procesar transferencia: ") + r.error,
                                         SnackBar::Kind::error);
                          return;
                      }
                      SnackBar::show(yo->window(), QStringLiteral("Traspaso de fondos realizado exitosamente."),
                                     SnackBar::Kind::success);
                      if (auto* hoja = BottomSheet::of(yo)) {
                          // The true given here is what `show` turns into `alCerrar(true)`.
                          hoja->finish(true);
                      }
                  });
}

} // namespace korvel::ui::erp
