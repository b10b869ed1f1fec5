/*
 * Builds the content of the account sheet and reports the user's choice through callbacks. show()
 * wraps the caller's callbacks in guards tied to the widget that asked, builds the content with
 * them and hands it to BottomSheet. The constructor turns the options into rows made by
 * filaCuenta, and each row's click goes through elegir(), which closes the sheet before it runs
 * the callback. The rows are drawn from the options once, so a changed choice shows only in a
 * newly built sheet.
 */
#include "app/presentation/screens/erp/transacciones/hoja_seleccion_cuenta.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/piezas_erp.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvel::ui::erp {

namespace {

using theme::Rol;

// The row is a button with its own layout, since a plain button cannot show a disc, two texts and
// a check mark. It is returned without a parent, so the caller has to add it to a layout; `disco`
// is taken over by the row.
QPushButton* filaCuenta(const QString& nombre, QLabel* disco, const QString& titulo, const QString& subtitulo,
                        bool marcada) {
    auto* fila = new QPushButton;
    fila->setObjectName(nombre);
    // The constructor's style rules select on these two properties. They are set before the row is
    // first styled, so no restyling is needed here.
    fila->setProperty("filaCuenta", true);
    fila->setProperty("marcada", marcada);
    fila->setCursor(Qt::PointingHandCursor);
    // A push button takes its size hint from its own text and icon, both empty here, and not from
    // the layout inside it. Without a minimum height the row would be too low for its contents.
    fila->setMinimumHeight(subtitulo.isEmpty() ? 56 : 64);
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(14, 8, 14, 8);
    h->setSpacing(14);
    h->addWidget(disco);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* t = new QLabel(titulo);
    t->setObjectName(QStringLiteral("tituloFilaCuenta"));
    t->setFont(core::AppFonts::font(15, core::FontWeight::semiBold));
    // Mouse events pass through the label, so a click on the text counts as a click on the row.
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    textos->addWidget(t);
    if (!subtitulo.isEmpty()) {
        auto* s = textoConsola(subtitulo, 12);
        s->setObjectName(QStringLiteral("subtituloFilaCuenta"));
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        textos->addWidget(s);
    }
    // The texts take all the spare width, which keeps the check mark at the right edge.
    h->addLayout(textos, 1);
    if (marcada) {
        auto* check = new QLabel;
        check->setObjectName(QStringLiteral("marcaCuenta"));
        check->setPixmap(core::MaterialIcon("check_circle").pixmap(22, theme::color(Rol::primarioClaro)));
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(check);
    }
    return fila;
}

} // namespace

// The options are read only while the rows are built, so the caller's object need not outlive the
// call.
HojaSeleccionCuenta::HojaSeleccionCuenta(const OpcionesCuenta& o, AccionesCuenta acciones, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("HojaSeleccionCuenta"));
    aplicarHojaConsola(this);
    // setStyleSheet replaces the whole sheet, so the row rules are appended to what
    // aplicarHojaConsola has just set. In the reverse order that call would wipe them out.
    setStyleSheet(styleSheet() +
                  theme::hoja("QPushButton[filaCuenta=\"true\"] { background: transparent; border: none; "
                              "border-radius: 12px; text-align: left; }"
                              "QPushButton[filaCuenta=\"true\"]:hover { background: @textoInverso(14); }"
                              "QPushButton[filaCuenta=\"true\"][marcada=\"true\"] { background: @primarioClaro(30); }"
                              "QFrame#divisorCuenta { background: @textoInverso(30); }"
                              "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 8, 16, 18);
    v->setSpacing(6);
    auto* titulo = tituloConsola(QStringLiteral("Seleccionar Cuenta / Destino"), 17);
    titulo->setObjectName(QStringLiteral("tituloModal"));
    titulo->setContentsMargins(6, 0, 0, 8);
    v->addWidget(titulo);

    auto* lista = new QWidget;
    auto* vl = new QVBoxLayout(lista);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->setSpacing(4);
    auto* matriz =
        filaCuenta(QStringLiteral("cuentaMatriz"), discoIconoErp("account_balance", theme::color(Rol::aviso), 40),
                   QStringLiteral("Matriz (General Corporativo)"),
                   QStringLiteral("Gasto o ingreso centralizado del predio"), o.tipoAsignacion == u"matriz");
    // The callback is copied into the handler because `acciones` ends with the constructor, while
    // clicks come later.
    connect(matriz, &QPushButton::clicked, this, [this, a = acciones.matriz] { elegir(a); });
    vl->addWidget(matriz);
    // Income gets no shared row. If its options still say "prorrateo", no row is marked at all.
    if (o.esGasto) {
        auto* reparto = filaCuenta(
            QStringLiteral("cuentaReparto"), discoIconoErp("call_split", theme::color(Rol::violetaClaro), 40),
            QStringLiteral("Reparto Compartido (Prorrateo)"),
            o.lineasReparto > 0 ? QStringLiteral("Distribuido entre %1 grupos").arg(o.lineasReparto)
                                : QStringLiteral("Dividir por porcentajes ajustables"),
            o.tipoAsignacion == u"prorrateo");
        connect(reparto, &QPushButton::clicked, this, [this, a = acciones.reparto] { elegir(a); });
        vl->addWidget(reparto);
    }
    auto* divisor = new QFrame;
    divisor->setObjectName(QStringLiteral("divisorCuenta"));
    divisor->setFixedHeight(1);
    vl->addSpacing(6);
    vl->addWidget(divisor);
    auto* caption = textoConsola(QStringLiteral("Unidades de Negocio:"), 12);
    caption->setContentsMargins(6, 6, 0, 2);
    vl->addWidget(caption);
    for (const domain::GrupoNegocio& g : o.grupos) {
        const QColor color = core::ErpIconHelper::parseColor(g.color);
        // A group is marked only when the kind is "especifico" and the ids match. A group id left
        // over while the kind is "matriz" marks nothing, and an unset id equals no group.
        auto* fila =
            filaCuenta(QStringLiteral("cuentaGrupo"), discoIconoErp(core::ErpIconHelper::getIcon(g.icono), color, 40),
                       g.nombre, QString(), o.tipoAsignacion == u"especifico" && o.idGrupo == g.idGrupo);
        // The group rows share one object name; this property tells them apart.
        fila->setProperty("idGrupo", g.idGrupo);
        const QString id = g.idGrupo;
        connect(fila, &QPushButton::clicked, this, [this, a = acciones.grupo, id] {
            // elegir() takes an action without arguments, so the id is bound here. The wrapper
            // itself is never empty, which is why an unset group callback has to be tested inside
            // it.
            elegir([a, id] {
                if (a) {
                    a(id);
                }
            });
        });
        vl->addWidget(fila);
    }
    vl->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(lista);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Measured after the last row went in, so the hint covers the full list. A hint of 250 gives a
    // minimum of 250; a hint of 900 gives 360 and the rest scrolls.
    scroll->setMinimumHeight(std::min(lista->sizeHint().height(), 360));
    v->addWidget(scroll, 1);
}

BottomSheet* HojaSeleccionCuenta::show(QWidget* contexto, const OpcionesCuenta& opciones, AccionesCuenta acciones) {
    // Turns null by itself when the asking widget is destroyed, which the guards check at the
    // moment of the click.
    QPointer<QWidget> quienPide(contexto);
    const auto guardada = [quienPide](std::function<void()> accion) {
        return [quienPide, accion = std::move(accion)] {
            if (!quienPide.isNull() && accion) {
                accion();
            }
        };
    };
    AccionesCuenta protegidas;
    protegidas.matriz = guardada(std::move(acciones.matriz));
    protegidas.reparto = guardada(std::move(acciones.reparto));
    // Same guard as above, written out because this callback carries the id.
    protegidas.grupo = [quienPide, grupo = std::move(acciones.grupo)](const QString& id) {
        if (!quienPide.isNull() && grupo) {
            grupo(id);
        }
    };
    BottomSheet::Options o;
    o.dark = true;
    o.darkPanel = true;
    o.maxWidth = 560;
    o.maxHeightFactor = 0.85;
    return BottomSheet::show(contexto, new HojaSeleccionCuenta(opciones, std::move(protegidas)), o);
}

// `accion` may refer to a callable stored in the clicked row's connection, which can go away with
// the sheet. After finish() the method therefore touches only its local copy and no member.
// Without an enclosing sheet there is nothing to close and the action still runs.
void HojaSeleccionCuenta::elegir(const std::function<void()>& accion) {
    Haptics::selection();
    // The sheet closes first; the action then runs with the copy this call holds.
    const std::function<void()> copia = accion;
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish();
    }
    if (copia) {
        copia();
    }
}

} // namespace korvel::ui::erp
