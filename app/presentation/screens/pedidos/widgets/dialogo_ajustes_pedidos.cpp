/*
 * Builds the two popups that set up the orders board: the settings popup and the list of
 * ready-made column sets it can open. Both keep the provider in a QPointer and hand each choice
 * straight to it, so there is no save step and closing undoes nothing. The settings popup holds no
 * copy of the choices: it reads them from the provider and builds its rows again whenever the
 * provider signals a change. The preset popup is built once from presetsTablero and closes after a
 * tap on a card. The settings popup must close before the other opens, so that step goes through a
 * zero timer.
 */
#include "app/presentation/screens/pedidos/widgets/dialogo_ajustes_pedidos.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/screens/pedidos/widgets/pedidos_controles.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using domain::FiltroGiroColumna;
using domain::PedidosColumnaConfig;
using domain::PedidosTab;
using domain::SubFiltroModalidad;

// Returns the presets in the order they are shown, and the cards are named by that position.
// Without car wash or barbershop there are three and "Por Canal de Entrega" is preset_1; with
// either of them the multi-line set takes that place and "Por Canal de Entrega" becomes preset_2.
std::vector<PresetTablero> presetsTablero(bool hayAutolavado, bool hayBarberia) {
    // Column ids are unique only within one preset: each set uses col_1 to col_3 again. Columns
    // hold undelivered orders unless the last argument says otherwise.
    const auto col = [](const char* id, PedidosTab canal, SubFiltroModalidad sub, FiltroGiroColumna giro,
                        bool sinEntregar = true) {
        PedidosColumnaConfig c;
        c.id = QString::fromLatin1(id);
        c.canal = canal;
        c.subFiltro = sub;
        c.giro = giro;
        c.soloSinEntregar = sinEntregar;
        return c;
    };
    using T = PedidosTab;
    using S = SubFiltroModalidad;
    using G = FiltroGiroColumna;
    std::vector<PresetTablero> presets;
    presets.push_back({QStringLiteral("Cajero Operativo (Recomendado)"),
                       QStringLiteral("Col 1: Local (Mesas + Mostrador) · Col 2: Llevar · Envío · Col 3: Pendientes "
                                      "(Resto)"),
                       {col("col_1", T::local, S::todos, G::todos), col("col_2", T::llevar, S::envio, G::todos),
                        col("col_3", T::pendientes, S::todos, G::todos)}});
    if (hayAutolavado || hayBarberia) {
        // With both lines of business the car wash takes the first column. The barbershop gets it
        // only when there is no car wash, while the subtitle names both in either case.
        presets.push_back(
            {QStringLiteral("Multigiro (Servicios y Restaurante)"),
             QStringLiteral("Col 1: Autolavado / Barbería · Col 2: Productos / Cocina · Col 3: Llevar · Envío"),
             {col("col_1", T::local, S::todos, hayAutolavado ? G::autolavado : G::barberia),
              col("col_2", T::local, S::todos, G::productos), col("col_3", T::llevar, S::envio, G::todos)}});
    }
    presets.push_back({QStringLiteral("Por Canal de Entrega"),
                       QStringLiteral("Col 1: Local (Mesas + Mostrador) · Col 2: Llevar · Envío · Col 3: Llevar · "
                                      "Retiro"),
                       {col("col_1", T::local, S::todos, G::todos), col("col_2", T::llevar, S::envio, G::todos),
                        col("col_3", T::llevar, S::retiro, G::todos)}});
    // The completed column passes false for soloSinEntregar, since a filter for undelivered orders
    // would work against a column of completed ones.
    presets.push_back({QStringLiteral("Local, Agenda y Completados"),
                       QStringLiteral("Col 1: Local · Mesas · Col 2: Agenda (Hoy) · Col 3: Completados"),
                       {col("col_1", T::local, S::mesas, G::todos), col("col_2", T::agenda, S::hoy, G::todos),
                        col("col_3", T::completados, S::todos, G::todos, false)}});
    return presets;
}

namespace {

// The label has no parent yet; the layout that receives it gives it one and so takes over its
// deletion. Wrapping lets long Spanish texts fit the dialogs' maximum width.
QLabel* texto(const QString& t, int px, const QColor& color, int peso = 400) {
    auto* l = new QLabel(t);
    l->setWordWrap(true);
    l->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px; font-weight: %3;").arg(color.name()).arg(px).arg(peso));
    return l;
}

// Header row shared by both popups. The dialog is passed in for its pixel ratio, which keeps the
// icon sharp on scaled screens, and as the receiver of the close button's reject.
QWidget* cabecera(QDialog* dialogo, const core::MaterialIcon& icono, const QString& titulo, const QString& linea) {
    auto* w = new QWidget;
    auto* fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 0, 0, 0);
    auto* ic = new QLabel;
    ic->setPixmap(icono.pixmap(26, core::brand::primary, dialogo->devicePixelRatioF()));
    auto* textos = new QVBoxLayout;
    textos->addWidget(texto(titulo, 17, core::brand::text, 800));
    textos->addWidget(texto(linea, 13, core::brand::textSecondary));
    auto* cerrar = new QToolButton;
    cerrar->setObjectName(QStringLiteral("cerrarDialogo"));
    cerrar->setIcon(core::MaterialIcon("close").icon(20, core::brand::text));
    cerrar->setAutoRaise(true);
    cerrar->setToolTip(QStringLiteral("Cerrar"));
    // Reject is enough here: the choices were already sent to the provider when they were tapped,
    // so there is nothing to discard.
    QObject::connect(cerrar, &QToolButton::clicked, dialogo, &QDialog::reject);
    fila->addWidget(ic);
    fila->addLayout(textos, 1);
    fila->addWidget(cerrar, 0, Qt::AlignTop);
    return w;
}

// Both dialogs are popups (a tap outside closes them), centred over the window that opens them.
void centrar(QDialog* dialogo, QWidget* parent) {
    // The minimum width follows the window. A window 360 wide gives 328, while one 1200 wide gives
    // the dialog's own maximum, 500 for the settings popup, which then fixes its width. Without a
    // parent the dialog is sized to its content and not moved.
    QWidget* w = parent != nullptr ? parent->window() : nullptr;
    if (w != nullptr) {
        // As wide as allowed, 16 from the window's edges on a phone.
        dialogo->setMinimumWidth(std::min(dialogo->maximumWidth(), w->width() - 32));
    }
    // The size has to be settled before the move, because the position is the window's centre
    // minus half the dialog's width and height. The centre is mapped to global coordinates, as a
    // popup is a top-level window.
    dialogo->adjustSize();
    if (w != nullptr) {
        dialogo->move(w->mapToGlobal(w->rect().center()) - QPoint(dialogo->width() / 2, dialogo->height() / 2));
    }
}

// The id selector keeps the background and border on the dialog itself, so child widgets don't
// inherit them. theme::hoja gets the sheet first, and the numbered places are filled in
// afterwards.
QString estiloPopup(const QString& nombre) {
    return theme::hoja("QDialog#%1 { background: @superficie; border: 1px solid %2; border-radius: 14px; }")
        .arg(nombre, core::brand::neutralBorder.name());
}

} // namespace

// The wide or narrow form is fixed here for the life of the popup; resizing the window later does
// not add or remove the column rows.
DialogoAjustesPedidos::DialogoAjustesPedidos(PedidosProvider* provider, bool ventanaAncha, QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint), _provider(provider), _ancha(ventanaAncha) {
    setObjectName(QStringLiteral("DialogoAjustesCentroPedidos"));
    setWindowTitle(QStringLiteral("Ajustes del Centro de Pedidos"));
    setMaximumWidth(500);
    // The object name must be set before this line, since the sheet's selector is built from it.
    setStyleSheet(estiloPopup(objectName()));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 18, 20, 18);
    col->addWidget(cabecera(this, "settings", QStringLiteral("Ajustes del Centro de Pedidos"),
                            QStringLiteral("Personaliza columnas, ordenamiento y plantillas")));
    auto* cuerpo = new QWidget;
    // Rebuilt rows live in their own inner layout, so reconstruir can empty it without touching
    // the header.
    _contenido = new QVBoxLayout(cuerpo);
    _contenido->setContentsMargins(0, 8, 0, 0);
    col->addWidget(cuerpo);
    if (_provider) {
        connect(_provider, &PedidosProvider::changed, this, &DialogoAjustesPedidos::reconstruir);
    }
    // The first fill comes before centring, because the dialog's height depends on these rows.
    // Later rebuilds don't call centrar.
    reconstruir();
    centrar(this, parent);
}

// Empties the inner layout and builds it again from the provider's current values. The chips'
// selected look is decided here, so the click handlers only tell the provider and leave the chips
// alone.
void DialogoAjustesPedidos::reconstruir() {
    // takeAt returns null once the layout is empty, which ends the loop; on the first call there
    // is nothing to take. Deleting a layout item does not delete its widget, so the two are
    // handled separately. A change signalled during a chip's click gets here while that chip is
    // still handling it, which is why the widget goes to descartarWidget and not to a plain
    // delete.
    while (auto* item = _contenido->takeAt(0)) {
        if (auto* w = item->widget()) {
            descartarWidget(w);
        }
        delete item;
    }
    // Without a provider the rows stay empty and the popup shows just its header.
    if (!_provider) {
        return;
    }
    auto& p = *_provider;
    // The handlers capture this guarded pointer and test it, because the provider may be gone by
    // the time a chip is tapped.
    QPointer<PedidosProvider> provider = _provider;
    if (_ancha) {
        _contenido->addWidget(texto(QStringLiteral("Número de columnas"), 14, core::brand::text, 700));
        auto* tiles = new QWidget;
        auto* fila = new QHBoxLayout(tiles);
        fila->setContentsMargins(0, 0, 0, 0);
        for (int n = 1; n <= 3; ++n) {
            // The label is made from the number: 1 gives "1 Col" and 2 gives "2 Cols".
            auto* tile = chipPedidos(QStringLiteral("columnas_%1").arg(n),
                                     QStringLiteral("%1 Col%2").arg(n).arg(n > 1 ? QStringLiteral("s") : QString()),
                                     core::brand::primary, p.numeroColumnas() == n);
            const core::MaterialIcon icono = n == 1   ? core::MaterialIcon("view_agenda")
                                             : n == 2 ? core::MaterialIcon("view_column")
                                                      : core::MaterialIcon("view_week");
            tile->setIcon(
                icono.icon(18, p.numeroColumnas() == n ? theme::color(theme::Rol::textoInverso) : core::brand::text));
            connect(tile, &QPushButton::clicked, this, [provider, n] {
                if (provider) {
                    provider->setNumeroColumnas(n);
                }
            });
            fila->addWidget(tile);
        }
        _contenido->addWidget(tiles);
    }
    _contenido->addWidget(texto(QStringLiteral("Orden de los pedidos"), 14, core::brand::text, 700));
    auto* chips = new QWidget;
    auto* flujo = new FlowLayout(chips, 8, 8);
    using O = pedidos::OrdenPedidos;
    const std::pair<O, QString> ordenes[] = {{O::masRecientes, QStringLiteral("Más recientes")},
                                             {O::masAntiguos, QStringLiteral("Urgentes (antiguos)")},
                                             {O::mayorMonto, QStringLiteral("Mayor monto")},
                                             {O::mesaOFolio, QStringLiteral("Por Mesa / Folio")}};
    for (const auto& [orden, etiqueta] : ordenes) {
        auto* chip = chipPedidos(QStringLiteral("orden_") + pedidos::toWire(orden), etiqueta, core::brand::primary,
                                 p.ordenPedidos() == orden);
        // A copy with a plain name, because a structured binding can't be captured by a lambda
        // before C++20.
        const O elegida = orden;
        connect(chip, &QPushButton::clicked, this, [provider, elegida] {
            if (provider) {
                provider->setOrdenPedidos(elegida);
            }
        });
        flujo->addWidget(chip);
    }
    _contenido->addWidget(chips);
    if (_ancha) {
        auto* acciones = new QWidget;
        auto* fila = new QHBoxLayout(acciones);
        fila->setContentsMargins(0, 8, 0, 0);
        auto* plantillas =
            chipPedidos(QStringLiteral("botonPlantillas"), QStringLiteral("Plantillas"), core::brand::primary, false);
        auto* defecto = chipPedidos(QStringLiteral("botonVistaDefecto"), QStringLiteral("Vista por defecto"),
                                    core::brand::primary, false);
        // The preset popup is opened on this popup's parent and not on this popup, which is
        // closing at that moment.
        QPointer<QWidget> padre = parentWidget();
        connect(plantillas, &QPushButton::clicked, this, [this, provider, padre] {
            accept();
            if (!padre) {
                return;
            }
            // Once this popup has closed: a popup opened while another closes is closed with it.
            QTimer::singleShot(0, padre, [provider, padre] {
                // Both are tested again here, as the provider or the parent may have been
                // destroyed between the tap and the timer.
                if (provider && padre) {
                    auto* presets = new DialogoPresetsTablero(provider, padre);
                    // Nothing keeps a pointer to the new dialog, so it has to delete itself on
                    // closing.
                    presets->setAttribute(Qt::WA_DeleteOnClose);
                    presets->open();
                }
            });
        });
        connect(defecto, &QPushButton::clicked, this, [this, provider] {
            if (provider) {
                provider->restablecerColumnasDefault();
            }
            accept();
        });
        fila->addWidget(plantillas);
        fila->addWidget(defecto);
        _contenido->addWidget(acciones);
    }
}

// The list is read once and does not follow the provider's changes. With no provider the
// constructor stops after the header, before cards and centring.
DialogoPresetsTablero::DialogoPresetsTablero(PedidosProvider* provider, QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("DialogoPresetsTablero"));
    setWindowTitle(QStringLiteral("Plantillas de Tablero"));
    setMaximumWidth(520);
    setStyleSheet(estiloPopup(objectName()));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 18, 20, 18);
    col->setSpacing(10);
    col->addWidget(cabecera(this, "dashboard_customize", QStringLiteral("Plantillas de Tablero"),
                            QStringLiteral("Configura las columnas de trabajo con un clic.")));
    if (provider == nullptr) {
        return;
    }
    QPointer<PedidosProvider> board(provider);
    int i = 0;
    // The vector is a temporary that lives as long as the loop, so each click handler below
    // captures its own copy of the preset.
    for (const auto& preset : presetsTablero(provider->hayAutolavado(), provider->hayBarberia())) {
        auto* tarjeta = new QPushButton;
        tarjeta->setObjectName(QStringLiteral("preset_%1").arg(i++));
        tarjeta->setCursor(Qt::PointingHandCursor);
        // A push button takes its size hint from its own text, which is empty here, so the minimum
        // height is what reserves room for the two labels.
        tarjeta->setMinimumHeight(64);
        tarjeta->setStyleSheet(
            theme::hoja("QPushButton { background: @superficie; border: 1px solid %1; border-radius: "
                        "12px; text-align: left; padding: 8px 12px; }")
                .arg(core::brand::neutralBorder.name()));
        auto* fila = new QVBoxLayout(tarjeta);
        fila->setContentsMargins(12, 8, 12, 8);
        auto* titulo = texto(preset.titulo, 14, core::brand::text, 700);
        // The labels lie on top of the button and would otherwise take the tap meant for it.
        titulo->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* sub = texto(preset.subtitulo, 12, core::brand::textSecondary);
        sub->setAttribute(Qt::WA_TransparentForMouseEvents);
        fila->addWidget(titulo);
        fila->addWidget(sub);
        QWidget* anfitrion = parent;
        // The board changes first, then the popup closes. The message goes to the parent's window
        // because this popup is on its way out; with no parent there is no message.
        connect(tarjeta, &QPushButton::clicked, this, [this, board, preset, anfitrion] {
            if (board) {
                board->aplicarPreset(preset.columnas);
            }
            accept();
            if (anfitrion) {
                SnackBar::show(anfitrion->window(), QStringLiteral("Plantilla \"%1\" aplicada").arg(preset.titulo),
                               SnackBar::Kind::success, 2000);
            }
        });
        col->addWidget(tarjeta);
    }
    // Done last, so the height includes the cards.
    centrar(this, parent);
}

} // namespace korvel::ui
