/*
 * Builds two option sheets for the category detail, one that sets the ledger's period filter and
 * one that sets its selected group. Both use HojaFilas, which lays out a title and tappable rows
 * and then hands the finished widget to a BottomSheet. The current choice is read from the ledger
 * when the sheet opens and only decides which row is checked. A tap closes the sheet first and
 * then either writes to the ledger or opens a picker. As taps come long after the opening function
 * has returned, the row actions hold guarded pointers and copies.
 */
#include "app/presentation/screens/erp/categorias/hojas_detalle_categoria.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_mes.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_periodo.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_semana.h"
#include "app/presentation/widgets/bottom_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

// A dark sheet with a title and rows; a row closes the sheet, then its action runs.
struct HojaFilas {
    // Has no parent until abrir passes it to BottomSheet::show, so a sheet that is filled must
    // also be opened. The struct itself is a short-lived builder, and its widgets outlive it.
    QWidget* raiz;
    QVBoxLayout* filas;

    HojaFilas(const QString& titulo, const QString& nombre) : raiz(new QWidget), filas(new QVBoxLayout) {
        raiz->setObjectName(nombre);
        aplicarHojaConsola(raiz);
        // The row rules are added to the sheet already on the root, since setStyleSheet replaces
        // the old text.
        raiz->setStyleSheet(raiz->styleSheet() +
                            theme::hoja("QPushButton[erp=\"filaHoja\"] { background: transparent; border: none; "
                                        "border-radius: 12px; text-align: left; }"
                                        "QPushButton[erp=\"filaHoja\"]:hover { background: @textoInverso(20); }"
                                        "QFrame[erp=\"divisor\"] { background: @textoFuerte; }"));
        auto* v = new QVBoxLayout(raiz);
        v->setContentsMargins(20, 18, 20, 18);
        v->setSpacing(8);
        auto* t = tituloConsola(titulo, 17);
        t->setObjectName(QStringLiteral("tituloModal"));
        v->addWidget(t);
        filas->setSpacing(2);
        v->addLayout(filas);
    }

    // Adds one row at the end, so the order of the calls is the order on screen. A checked row
    // differs in its bold text, the check icon and the "marcada" property. An empty action is
    // allowed and leaves a row that only closes the sheet.
    void agregar(const QString& nombre, const QIcon& icono, const QString& texto, bool marcada,
                 std::function<void()> accion) {
        auto* b = new QPushButton;
        b->setObjectName(nombre);
        b->setProperty("erp", QStringLiteral("filaHoja"));
        b->setProperty("marcada", marcada);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(48);
        auto* fila = new QHBoxLayout(b);
        fila->setContentsMargins(12, 6, 12, 6);
        fila->setSpacing(12);
        auto* i = new QLabel;
        i->setPixmap(icono.pixmap(24, 24));
        fila->addWidget(i);
        auto* l = textoConsola(texto, 14, false);
        l->setWordWrap(false);
        l->setFont(core::AppFonts::font(14, marcada ? core::FontWeight::bold : core::FontWeight::regular));
        // The stretch gives the text all the spare width, which pushes the check icon to the right
        // edge.
        fila->addWidget(l, 1);
        if (marcada) {
            auto* check = new QLabel;
            check->setObjectName(QStringLiteral("marca"));
            check->setPixmap(core::MaterialIcon("check").pixmap(20, theme::color(Rol::primarioClaro)));
            fila->addWidget(check);
        }
        // The lambda copies the root pointer instead of capturing this, because the HojaFilas
        // object is a local that is gone by the time of the click. With the root as context, the
        // connection ends when the root is destroyed.
        QObject::connect(b, &QPushButton::clicked, raiz, [raiz = raiz, accion = std::move(accion)] {
            // Closing comes before the action, so whatever the action opens does not start under a
            // sheet that is still active. Outside a sheet the lookup gives null and only the
            // action runs.
            if (auto* hoja = BottomSheet::of(raiz)) {
                hoja->finish();
            }
            if (accion) {
                accion();
            }
        });
        filas->addWidget(b);
    }

    void divisor() {
        auto* d = new QFrame;
        d->setProperty("erp", QStringLiteral("divisor"));
        d->setFixedHeight(1);
        filas->addWidget(d);
    }

    // Last step, called after the rows are added; it hands the root over to the sheet.
    BottomSheet* abrir(QWidget* contexto) {
        BottomSheet::Options o;
        o.dark = true;
        o.darkPanel = true;
        o.maxWidth = 520;
        return BottomSheet::show(contexto, raiz, o);
    }
};

QIcon icono(core::MaterialIcon i) {
    return i.icon(22, theme::color(Rol::textoInverso));
}

} // namespace

BottomSheet* abrirHojaPeriodoDetalle(QWidget* contexto, ErpProvider* erp) {
    // Without a ledger there is nothing to filter, so no sheet opens and the caller gets null.
    if (erp == nullptr) {
        return nullptr;
    }
    QPointer<ErpProvider> libro(erp);
    QPointer<QWidget> vivo(contexto);
    // The pickers open once the sheet is gone, over the screen.
    const auto luego = [libro, vivo](BottomSheet* (*abrir)(QWidget*, ErpProvider*)) {
        // Turns a picker's static show function into a row action. The captures are copies, so the
        // action stays valid after this function returns.
        return [libro, vivo, abrir] {
            // A zero delay runs the picker on a later pass of the event loop, once the click
            // handler has returned. With the ledger as context object the call is dropped if the
            // ledger dies first, and the inner test also covers a context widget that is gone.
            QTimer::singleShot(0, libro.data(), [libro, vivo, abrir] {
                if (libro && vivo) {
                    abrir(vivo, libro);
                }
            });
        };
    };
    // Read once on opening. At most one of the five rows matches it and is checked.
    const ErpPeriodoFiltro actual = erp->estado().filtroPeriodo();
    HojaFilas hoja(QStringLiteral("Periodo de Tiempo"), QStringLiteral("hojaPeriodoDetalle"));
    // Day and year need no further input, so their rows set the filter directly.
    hoja.agregar(QStringLiteral("periodoDia"), icono("today"), QStringLiteral("Día de Hoy"),
                 actual == ErpPeriodoFiltro::dia, [libro] {
                     if (libro) {
                         libro->setFiltroPeriodo(ErpPeriodoFiltro::dia);
                     }
                 });
    // Week, month and custom period only open their picker. The row itself does not change the
    // ledger's filter, so backing out of the picker leaves this code's part of the state
    // untouched.
    hoja.agregar(QStringLiteral("periodoSemana"), icono("date_range"), QStringLiteral("Esta Semana"),
                 actual == ErpPeriodoFiltro::semana, luego(&ModalFiltroSemana::show));
    hoja.agregar(QStringLiteral("periodoMes"), icono("calendar_view_month"), QStringLiteral("Este Mes (Matriz 4x3)"),
                 actual == ErpPeriodoFiltro::mes, luego(&ModalFiltroMes::show));
    hoja.agregar(QStringLiteral("periodoAnio"), icono("calendar_today"), QStringLiteral("Este Año"),
                 actual == ErpPeriodoFiltro::anio, [libro] {
                     if (libro) {
                         libro->setFiltroPeriodo(ErpPeriodoFiltro::anio);
                     }
                 });
    hoja.agregar(QStringLiteral("periodoPersonalizado"), icono("edit_calendar"),
                 QStringLiteral("Período Personalizado / Todos"), actual == ErpPeriodoFiltro::periodo,
                 luego(&ModalFiltroPeriodo::show));
    return hoja.abrir(contexto);
}

BottomSheet* abrirHojaCuentaDetalle(QWidget* contexto, ErpProvider* erp) {
    if (erp == nullptr) {
        return nullptr;
    }
    QPointer<ErpProvider> libro(erp);
    // An empty value stands for the consolidated view, which is the row checked when no group is
    // selected.
    const std::optional<QString> elegido = erp->estado().idGrupo();
    HojaFilas hoja(QStringLiteral("Filtrar por Cuenta / Centro"), QStringLiteral("hojaCuentaDetalle"));
    hoja.agregar(QStringLiteral("cuentaTodas"), icono("account_balance"),
                 QStringLiteral("Todas las Cuentas (Consolidado)"), !elegido, [libro] {
                     if (libro) {
                         libro->seleccionarGrupo(std::nullopt);
                     }
                 });
    hoja.divisor();
    for (const auto& g : erp->grupos()) {
        // Copied because the row's action runs after the loop and its group reference are gone.
        const QString id = g.idGrupo;
        // The check compares an optional with a plain id, and an empty optional equals no id. With
        // no group selected, none of these rows is checked, only the consolidated one above.
        hoja.agregar(QStringLiteral("cuenta_") + id,
                     core::ErpIconHelper::getIcon(g.icono).icon(22, core::ErpIconHelper::parseColor(g.color)), g.nombre,
                     elegido == id, [libro, id] {
                         if (libro) {
                             libro->seleccionarGrupo(id);
                         }
                     });
    }
    return hoja.abrir(contexto);
}

} // namespace korvel::ui::erp
