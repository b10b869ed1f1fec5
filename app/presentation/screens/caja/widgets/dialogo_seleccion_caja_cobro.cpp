/*
 * Decides whether a charge may go ahead and asks the user when no cash cut is operative for the
 * acting role. validarCajaParaCobro takes the decision and answers with a finished future, with
 * the selection dialog or with an alert that leads to the opening page. Dialog and alert both
 * answer by finishing the BottomSheet that holds them, and that result becomes the bool the caller
 * awaits. A picked cut is written to the provider before the answer is given, so a caller that
 * receives true can read it there.
 */
#include "app/presentation/screens/caja/widgets/dialogo_seleccion_caja_cobro.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/pos/cobro_estilo.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPromise>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace korvel::ui {

using namespace cobro;

namespace {

// theme::hoja runs first and has to leave %1 and %2 alone, because the two brand colours are
// filled in on its result.
QString estiloSecundario() {
    return theme::hoja("QPushButton { background: @superficie; border: 1px solid %1; border-radius: 12px; color: %2; "
                       "font-size: 14px; font-weight: bold; padding: 0 14px; }")
        .arg(css(core::brand::neutralBorder), css(core::brand::text));
}

// Wraps a known answer in a finished future, so callers treat it like one that waits for the user.
// finish() has to run before `p` goes out of scope: a QPromise destroyed unfinished cancels its
// future.
QFuture<bool> terminado(bool valor) {
    QPromise<bool> p;
    p.start();
    p.addResult(valor);
    p.finish();
    return p.future();
}

// "Sin cajas abiertas" / "Caja cerrada": "Cancelar" or a tap outside answer false, "Abrir mi caja" true.
class AlertaCaja : public QWidget {
public:
    // Both buttons look up the enclosing sheet when they are clicked, not here: the alert is built
    // first and handed to BottomSheet::show afterwards, so no sheet surrounds it yet.
    explicit AlertaCaja(DecisionCajaCobro::Tipo tipo) {
        setObjectName(QStringLiteral("AlertaCaja"));
        const TextosAlertaCaja t = textosAlertaCaja(tipo);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(22, 20, 22, 18);
        col->setSpacing(12);
        auto* fila = new QHBoxLayout;
        auto* icono = new QLabel(this);
        icono->setPixmap(core::MaterialIcon("point_of_sale").pixmap(30, core::brand::warning));
        fila->addWidget(icono);
        fila->addWidget(etiqueta(t.titulo, 18, true, core::brand::text, this), 1);
        col->addLayout(fila);
        col->addWidget(etiqueta(t.cuerpo, 14, false, core::brand::textSecondary, this));
        auto* botones = new QHBoxLayout;
        botones->addStretch(1);
        auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
        cancelar->setObjectName(QStringLiteral("cancelarAlertaCaja"));
        cancelar->setMinimumHeight(44);
        cancelar->setStyleSheet(estiloSecundario());
        auto* abrir = new QPushButton(QStringLiteral("Abrir mi caja"), this);
        abrir->setObjectName(QStringLiteral("abrirMiCaja"));
        abrir->setMinimumHeight(44);
        theme::aplicarEstilo(abrir, theme::Estilo::botonPrimario);
        botones->addWidget(cancelar);
        botones->addWidget(abrir);
        col->addLayout(botones);
        connect(cancelar, &QPushButton::clicked, this, [this] { BottomSheet::of(this)->finish(false); });
        connect(abrir, &QPushButton::clicked, this, [this] { BottomSheet::of(this)->finish(true); });
    }
};

} // namespace

// Builds the fixed parts once and leaves the tiles to reconstruir, which runs again whenever the
// provider signals a change.
DialogoSeleccionCajaCobro::DialogoSeleccionCajaCobro(FuentesGuardiaCaja fuentes, QWidget* parent)
    : QWidget(parent), _fuentes(std::move(fuentes)) {
    setObjectName(QStringLiteral("DialogoSeleccionCajaCobro"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(22, 20, 22, 18);
    col->setSpacing(12);
    auto* icono = new QLabel(this);
    icono->setPixmap(core::MaterialIcon("point_of_sale").pixmap(34, core::brand::primary));
    col->addWidget(icono, 0, Qt::AlignHCenter);
    auto* titulo = etiqueta(QStringLiteral("Selecciona una Caja"), 18, true, core::brand::text, this);
    titulo->setAlignment(Qt::AlignCenter);
    col->addWidget(titulo);
    auto* sub = etiqueta(QStringLiteral("Tu caja personal no está abierta. Elige en qué caja abierta registrarás este "
                                        "cobro:"),
                         13, false, core::brand::textSecondary, this);
    sub->setAlignment(Qt::AlignCenter);
    col->addWidget(sub);
    // Starts empty between the subtitle and the two buttons, so tiles added later still land in
    // that place.
    _lista = new QVBoxLayout;
    _lista->setSpacing(10);
    col->addLayout(_lista);
    _abrirPropia = new QPushButton(QStringLiteral("Abrir mi propia caja"), this);
    _abrirPropia->setObjectName(QStringLiteral("abrirPropiaCaja"));
    _abrirPropia->setMinimumHeight(44);
    _abrirPropia->setStyleSheet(estiloSecundario());
    _cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    _cancelar->setObjectName(QStringLiteral("cancelarSeleccionCaja"));
    _cancelar->setMinimumHeight(44);
    _cancelar->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; color: %1; "
                                            "font-size: 14px; font-weight: bold; }")
                                 .arg(css(core::brand::textSecondary)));
    col->addWidget(_abrirPropia);
    col->addWidget(_cancelar);
    connect(_cancelar, &QPushButton::clicked, this, [this] { cerrar(false); });
    connect(_abrirPropia, &QPushButton::clicked, this, [this] {
        // The window and the function are copied to locals before cerrar, since finishing the
        // sheet may take this dialog and _fuentes with it. The QPointer turns null if the window
        // itself goes away, and then no page is opened.
        QPointer<QWidget> contexto = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
        auto abrir = _fuentes.abrirAperturaCaja;
        cerrar(false);
        // The guard has answered false already; the cashier charges again after opening the cut.
        if (abrir && contexto) {
            abrir(contexto, [] {});
        }
    });
    if (_fuentes.cortes) {
        connect(_fuentes.cortes, &CortesCajaProvider::changed, this, &DialogoSeleccionCajaCobro::reconstruir);
    }
    reconstruir();
}

// Replaces the whole set of tiles with one taken from the provider's current cuts. deleteLater
// covers a change signalled while a tile's click handler is still running: deleting the button
// there would pull it from under its own signal.
void DialogoSeleccionCajaCobro::reconstruir() {
    for (QPushButton* t : _tiles) {
        t->deleteLater();
    }
    _tiles.clear();
    if (!_fuentes.cortes) {
        return;
    }
    // Each source is optional, and calling an empty std::function would throw, so a missing one is
    // replaced by an empty value.
    const ActorCaja actor = _fuentes.actor ? _fuentes.actor() : ActorCaja{};
    const auto candidatos =
        candidatosCajaCobro(actor, _fuentes.cortes->cortesActivos(), _fuentes.cortes->cortesRegularesActivos());
    const auto personal = _fuentes.personal ? _fuentes.personal() : std::vector<domain::Empleado>{};
    const QString idPerfil = _fuentes.idPerfil ? _fuentes.idPerfil() : QString();
    const QString nombrePerfil = _fuentes.nombrePerfil ? _fuentes.nombrePerfil() : QString();
    for (const domain::CorteCaja& corte : candidatos) {
        auto* tile = new QPushButton(this);
        tile->setObjectName(QStringLiteral("tileCorte"));
        tile->setMinimumHeight(64);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setText(nombreCajeroCorte(corte.idUsuario, personal, idPerfil, nombrePerfil) + QLatin1Char('\n') +
                      lineaCorteAbierto(corte));
        tile->setIcon(core::MaterialIcon("person").icon(24, core::brand::primary));
        tile->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 14px; "
                           "color: %3; font-size: 14px; text-align: left; padding: 8px 14px; }")
                .arg(css(core::brand::neutralFill), css(core::brand::neutralBorder), css(core::brand::text)));
        // `corte` is captured by value: the list it comes from is a local that is gone by the time
        // of the click.
        connect(tile, &QPushButton::clicked, this, [this, corte] {
            if (_fuentes.cortes) {
                // The provider is updated before cerrar(true), so whoever waits for the answer
                // finds the chosen cut in place.
                _fuentes.cortes->setCorteOperativo(corte);
                _fuentes.cortes->setFocusedUsuarioId(corte.idUsuario);
            }
            cerrar(true);
        });
        _lista->addWidget(tile);
        _tiles.push_back(tile);
    }
}

void DialogoSeleccionCajaCobro::keyPressEvent(QKeyEvent* event) {
    // Escape answers like "Cancelar" and is consumed here; other keys go on to the base class.
    if (event->key() == Qt::Key_Escape) {
        cerrar(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Outside a sheet the call has no effect, for instance when the widget was built directly and not
// through show.
void DialogoSeleccionCajaCobro::cerrar(bool elegida) {
    if (BottomSheet* hoja = BottomSheet::of(this)) {
        hoja->finish(elegida);
    }
}

QFuture<bool> DialogoSeleccionCajaCobro::show(QWidget* contexto, const FuentesGuardiaCaja& fuentes) {
    auto* dialogo = new DialogoSeleccionCajaCobro(fuentes);
    BottomSheet* hoja = abrirTarjetaObligatoria(contexto, dialogo, 520);
    // A sheet that ends without a value counts as false, the same as "Cancelar".
    return hoja->result().then([](const QVariant& v) { return v.isValid() && v.toBool(); });
}

QFuture<bool> validarCajaParaCobro(QWidget* contexto, const FuentesGuardiaCaja& fuentes) {
    // Without a provider there is no cut to check, and without a context no place to ask, so the
    // charge stops.
    if (!fuentes.cortes || contexto == nullptr) {
        return terminado(false);
    }
    const ActorCaja actor = fuentes.actor ? fuentes.actor() : ActorCaja{};
    const auto decision =
        decidirCajaParaCobro(actor, fuentes.cortes->getCorteOperativoParaRol(actor.esAdministrador()),
                             fuentes.cortes->cortesActivos(), fuentes.cortes->cortesRegularesActivos());
    switch (decision.tipo) {
    case DecisionCajaCobro::Tipo::operativa:
        return terminado(true);
    case DecisionCajaCobro::Tipo::elegirCaja:
        return DialogoSeleccionCajaCobro::show(contexto, fuentes);
    default:
        break;
    }
    // QPromise can be moved but not copied, while std::function needs copyable callables, so the
    // copies of `responder` share one promise. Each path has to call it once: if the last copy
    // vanished unanswered, the future would end cancelled and carry no result.
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    auto responder = [promesa](bool valor) {
        promesa->addResult(valor);
        promesa->finish();
    };
    BottomSheet::Options o;
    o.placement = BottomSheet::Placement::centre;
    o.maxWidth = 460;
    BottomSheet::show(contexto, new AlertaCaja(decision.tipo), o,
                      [contexto = QPointer<QWidget>(contexto), fuentes, responder](const QVariant& v) {
                          // Three reasons to stop: the user did not choose "Abrir mi caja", the
                          // context widget is gone, or no function to open the page was supplied.
                          if (!v.toBool() || !contexto || !fuentes.abrirAperturaCaja) {
                              responder(false);
                              return;
                          }
                          fuentes.abrirAperturaCaja(contexto, [contexto, fuentes, responder] {
                              // Whatever cut is operative now counts, also another operator's regular one.
                              responder(contexto && fuentes.cortes && fuentes.cortes->corteOperativo().has_value());
                          });
                      });
    // Returned while the alert is still open; it finishes when `responder` runs, possibly after
    // the opening page has been left.
    return promesa->future();
}

} // namespace korvel::ui
