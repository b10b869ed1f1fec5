/*
 * Splits a total among business groups by percentage and returns the resulting lines when the
 * shares add up to 100. `_porcentajes`, keyed by group id, is the only source for the
 * calculations; `_filas` ties each id to its field and its amount label. Typing updates the map
 * and calls refrescar(), while "Partes Iguales" replaces the map and must also call
 * escribirCampos(), since refrescar() never writes to the fields. confirmar() passes the lines to
 * the sheet as its result, and show() delivers them to the caller's callback.
 */
#include "app/presentation/screens/erp/widgets/modal_reparto_prorrateo.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/piezas_erp.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/modal_adaptable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>

namespace korvel::ui::erp {

namespace {

using theme::Rol;

// One decimal, for display: 33.333 becomes "33.3". QString::number uses a point whatever the
// locale, which matters because the fields do not read a comma as a number.
QString textoPorcentaje(double porcentaje) {
    return QString::number(porcentaje, 'f', 1);
}

void aplicarHojaReparto(QWidget* raiz) {
    // setStyleSheet() replaces the whole sheet, so the existing text is put in front. For that
    // reason this runs after aplicarHojaConsola(). The `valido` selectors depend on the property
    // that refrescar() sets on the status box and its text.
    raiz->setStyleSheet(raiz->styleSheet() +
                        theme::hoja("#resumenReparto { background: @fondoCajon; border-radius: 14px; }"
                                    "#montoTotalReparto { color: @exito; }"
                                    "#filaReparto { background: @textoFuerte(90); border-radius: 12px; }"
                                    "QLineEdit#porcentajeGrupo { padding: 8px 6px; }"
                                    "#estadoReparto[valido=\"true\"] { background: @exito(40); border: 1px solid "
                                    "@exito(120); border-radius: 12px; }"
                                    "#estadoReparto[valido=\"false\"] { background: @peligro(40); border: 1px solid "
                                    "@peligro(120); border-radius: 12px; }"
                                    "QLabel#textoEstadoReparto[valido=\"true\"] { color: @exitoClaro; }"
                                    "QLabel#textoEstadoReparto[valido=\"false\"] { color: @peligroBorde; }"
                                    "QPushButton#partesIguales { background: @primarioClaro(40); color: "
                                    "@primarioTenue; border: none; border-radius: 10px; padding: 8px 12px; }"
                                    "QPushButton[consola=\"principal\"]:disabled { background: @textoApagado; color: "
                                    "@textoTenue; }"
                                    "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
}

} // namespace

// The initial percentages are computed from `_grupos`, not from the parameter, which has already
// been moved from. Members are initialised in declaration order, so `_grupos` has to be declared
// before `_porcentajes`.
ModalRepartoProrrateo::ModalRepartoProrrateo(const std::vector<domain::ProrrateoItem>& distribucionActual,
                                             std::vector<domain::GrupoNegocio> gruposDisponibles, double montoTotal,
                                             QWidget* parent)
    : QWidget(parent), _grupos(std::move(gruposDisponibles)), _montoTotal(montoTotal),
      _porcentajes(porcentajesIniciales(distribucionActual, _grupos)) {
    setObjectName(QStringLiteral("ModalRepartoProrrateo"));
    aplicarHojaConsola(this);
    aplicarHojaReparto(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 18, 20, 20);
    v->setSpacing(14);

    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("call_split").pixmap(24, theme::color(Rol::primarioClaro)));
    cabecera->addWidget(icono);
    auto* titulo = tituloConsola(QStringLiteral("Reparto Compartido (Prorrateo)"), 17);
    titulo->setObjectName(QStringLiteral("tituloModal"));
    cabecera->addWidget(titulo, 1);
    QToolButton* cerrar = botonIconoConsola("close", QStringLiteral("cerrar"), QStringLiteral("Cerrar"));
    connect(cerrar, &QToolButton::clicked, this, [this] {
        if (auto* hoja = BottomSheet::of(this)) {
            hoja->finish();
        }
    });
    cabecera->addWidget(cerrar);
    v->addLayout(cabecera);

    auto* resumen = new QWidget;
    resumen->setObjectName(QStringLiteral("resumenReparto"));
    resumen->setAttribute(Qt::WA_StyledBackground, true);
    auto* fr = new QHBoxLayout(resumen);
    fr->setContentsMargins(16, 12, 12, 12);
    auto* cr = new QVBoxLayout;
    cr->setSpacing(2);
    cr->addWidget(textoConsola(QStringLiteral("Total a Prorratear"), 12));
    auto* total = new QLabel(core::formatMoney(_montoTotal));
    total->setObjectName(QStringLiteral("montoTotalReparto"));
    total->setFont(core::AppFonts::font(22, core::FontWeight::bold));
    cr->addWidget(total);
    fr->addLayout(cr, 1);
    auto* iguales = new QPushButton(QStringLiteral("Partes Iguales"));
    iguales->setObjectName(QStringLiteral("partesIguales"));
    iguales->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    iguales->setCursor(Qt::PointingHandCursor);
    connect(iguales, &QPushButton::clicked, this, &ModalRepartoProrrateo::dividirEnPartesIguales);
    fr->addWidget(iguales);
    v->addWidget(resumen);

    auto* lista = new QWidget;
    auto* vl = new QVBoxLayout(lista);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->setSpacing(8);
    for (const domain::GrupoNegocio& grupo : _grupos) {
        const QColor color = core::ErpIconHelper::parseColor(grupo.color);
        auto* fila = new QWidget;
        fila->setObjectName(QStringLiteral("filaReparto"));
        fila->setAttribute(Qt::WA_StyledBackground, true);
        auto* h = new QHBoxLayout(fila);
        h->setContentsMargins(12, 10, 12, 10);
        h->setSpacing(12);
        h->addWidget(discoIconoErp(core::ErpIconHelper::getIcon(grupo.icono), color, 38));
        auto* textos = new QVBoxLayout;
        textos->setSpacing(2);
        auto* nombre = new QLabel(grupo.nombre);
        nombre->setFont(core::AppFonts::font(14, core::FontWeight::bold));
        textos->addWidget(nombre);
        auto* monto = new QLabel;
        monto->setObjectName(QStringLiteral("montoGrupo"));
        monto->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
        monto->setStyleSheet(QStringLiteral("QLabel#montoGrupo { color: %1; }").arg(color.name()));
        textos->addWidget(monto);
        h->addLayout(textos, 1);
        // A share keeps any decimals; a comma reads as no number.
        auto* campo = new CampoMonto(nullptr, INT_MAX);
        // Each row uses the same object names, so one style rule covers them all; the "idGrupo"
        // property is what tells the fields apart.
        campo->setObjectName(QStringLiteral("porcentajeGrupo"));
        campo->setProperty("idGrupo", grupo.idGrupo);
        campo->setFixedWidth(90);
        campo->setAlignment(Qt::AlignCenter);
        h->addWidget(campo);
        auto* sufijo = new QLabel(QStringLiteral("%"));
        sufijo->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
        h->addWidget(sufijo);
        // A copy of the id for the handler, which runs long after the loop variable is gone.
        const QString idGrupo = grupo.idGrupo;
        // textEdited fires for typing but not for setText(). This keeps the rounded text written
        // by escribirCampos() from flowing back into the map: a share of 33.333 is shown as "33.3"
        // yet still counts as 33.333 until the user edits that field.
        connect(campo, &QLineEdit::textEdited, this, [this, idGrupo](const QString& texto) {
            _porcentajes[idGrupo] = porcentajeDeTexto(texto);
            // Updates the amounts and the status but leaves the text alone, so the field being
            // typed in is not reformatted under the cursor.
            refrescar();
        });
        _filas.push_back({idGrupo, campo, monto});
        vl->addWidget(fila);
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("listaReparto"));
    scroll->setWidget(lista);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As tall as its rows, up to the space the window leaves; beyond that it scrolls.
    scroll->setMinimumHeight(std::min(lista->sizeHint().height(), 4 * 64));
    // Both limits use the size hint, so they must be set after the rows are added. Rows needing
    // 160 px give a minimum and maximum of 160; rows needing 600 give a minimum of 4 * 64 = 256
    // and a maximum of 600.
    scroll->setMaximumHeight(lista->sizeHint().height());
    v->addWidget(scroll, 1);

    _estado = new QWidget;
    _estado->setObjectName(QStringLiteral("estadoReparto"));
    _estado->setAttribute(Qt::WA_StyledBackground, true);
    auto* fe = new QHBoxLayout(_estado);
    fe->setContentsMargins(14, 10, 14, 10);
    fe->setSpacing(10);
    _iconoEstado = new QLabel;
    fe->addWidget(_iconoEstado);
    _textoEstado = new QLabel;
    _textoEstado->setObjectName(QStringLiteral("textoEstadoReparto"));
    _textoEstado->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    fe->addWidget(_textoEstado, 1);
    v->addWidget(_estado);

    _confirmar = botonPrincipalConsola(QStringLiteral("Confirmar Distribución"), QStringLiteral("confirmarReparto"));
    connect(_confirmar, &QPushButton::clicked, this, &ModalRepartoProrrateo::confirmar);
    v->addWidget(_confirmar);

    // Writing the fields does not emit textEdited, so the amounts, the status and the confirm
    // button need their own first refresh.
    escribirCampos();
    refrescar();
}

BottomSheet* ModalRepartoProrrateo::show(QWidget* contexto,
                                         const std::vector<domain::ProrrateoItem>& distribucionActual,
                                         const std::vector<domain::GrupoNegocio>& gruposDisponibles, double montoTotal,
                                         std::function<void(const std::vector<domain::ProrrateoItem>&)> alConfirmar) {
    auto* modal = new ModalRepartoProrrateo(distribucionActual, gruposDisponibles, montoTotal);
    // The callback belongs to whoever opened the sheet. If that widget is destroyed before the
    // sheet ends, the pointer turns null and the result is dropped instead of reaching an owner
    // that no longer exists.
    QPointer<QWidget> quienPide(contexto);
    return abrirModalAdaptableOscuro(contexto, modal, 480,
                                     [quienPide, alConfirmar = std::move(alConfirmar)](const QVariant& resultado) {
                                         // An invalid QVariant carries no confirmed split, so the
                                         // callback is not called.
                                         if (!resultado.isValid() || quienPide.isNull() || !alConfirmar) {
                                             return;
                                         }
                                         // This type must be the one confirmar() wraps. With a
                                         // type that cannot be converted, value() would return an
                                         // empty vector and the caller would receive a split
                                         // without lines.
                                         alConfirmar(resultado.value<std::vector<domain::ProrrateoItem>>());
                                     });
}

void ModalRepartoProrrateo::escribirCampos() {
    for (const Fila& fila : _filas) {
        const auto it = _porcentajes.find(fila.idGrupo);
        // A group without an entry in the map shows 0.0. find() is used so that reading does not
        // add entries.
        fila.campo->setText(textoPorcentaje(it != _porcentajes.end() ? it->second : 0.0));
    }
}

void ModalRepartoProrrateo::refrescar() {
    for (const Fila& fila : _filas) {
        const auto it = _porcentajes.find(fila.idGrupo);
        const double porcentaje = it != _porcentajes.end() ? it->second : 0.0;
        // The unrounded share is used: 40 percent of a total of 250 is 250 * 40 / 100 = 100.
        fila.monto->setText(core::formatMoney(_montoTotal * porcentaje / 100.0));
    }
    // The sum is taken over the map, not over the visible texts, so rounding in the fields does
    // not affect whether the split is valid.
    const double suma = sumaPorcentajes(_porcentajes);
    const bool valido = esValido100(suma);
    _estado->setProperty("valido", valido);
    _textoEstado->setProperty("valido", valido);
    // Qt does not re-evaluate property selectors when a dynamic property changes, so without this
    // the box and text would keep their previous colours. The cast gives both list elements the
    // same type, which the braced list needs.
    for (QWidget* w : {_estado, static_cast<QWidget*>(_textoEstado)}) {
        w->style()->unpolish(w);
        w->style()->polish(w);
    }
    const core::MaterialIcon icono = valido ? core::MaterialIcon("check_circle") : core::MaterialIcon("error_outline");
    _iconoEstado->setPixmap(icono.pixmap(20, theme::color(valido ? Rol::exitoClaro : Rol::peligroBorde)));
    // The invalid text reports the present sum to one decimal: shares of 50 and 30 read "Debe
    // sumar 100% (Actual: 80.0%)".
    _textoEstado->setText(valido ? QStringLiteral("Distribución exacta: 100.0%")
                                 : QStringLiteral("Debe sumar 100% (Actual: %1%)").arg(textoPorcentaje(suma)));
    _confirmar->setEnabled(valido);
}

void ModalRepartoProrrateo::dividirEnPartesIguales() {
    Haptics::light();
    // With no groups there is nothing to divide by, so the map and the fields stay as they are.
    if (_grupos.empty()) {
        return;
    }
    // Replaces the whole map, discarding typed shares. The fields are then rewritten from it, and
    // the refresh brings amounts and status into line.
    _porcentajes = partesIguales(_grupos);
    escribirCampos();
    refrescar();
}

void ModalRepartoProrrateo::confirmar() {
    // The button is already disabled for an invalid sum; repeating the test here keeps the rule
    // for any other way of reaching this method.
    if (!esValido100(sumaPorcentajes(_porcentajes))) {
        return;
    }
    Haptics::medium();
    if (auto* hoja = BottomSheet::of(this)) {
        // The lines travel as the sheet's result instead of through a direct call, so closing with
        // the cross and confirming both end in the one callback set up in show().
        hoja->finish(QVariant::fromValue(lineasReparto(_montoTotal, _grupos, _porcentajes)));
    }
}

} // namespace korvel::ui::erp
