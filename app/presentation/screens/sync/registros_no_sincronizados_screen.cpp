/*
 * Shows the provider's refused records as cards and passes retries and discards back to that
 * provider. The constructor lays out the fixed parts, connects to the provider's change signal,
 * asks for a reload and draws. Every later change runs refrescar, which throws the old cards away
 * and has tarjeta build new ones. Both actions report their outcome in a snack bar and leave the
 * list alone, so cards change only through refrescar. The provider may be null; the page then
 * shows its empty text and has no cards whose buttons could need one. The free function at the end
 * builds the row that leads here.
 */
#include "app/presentation/screens/sync/registros_no_sincronizados_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/providers/registros_no_sincronizados_provider.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/fila_registros_no_sincronizados.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// The label is created without a parent, so a caller has to place it in a layout, which gives it
// an owner.
QLabel* texto(const QString& contenido, int tam, core::FontWeight peso, const QColor& color,
              const QString& nombre = {}) {
    auto* l = new QLabel(contenido);
    l->setObjectName(nombre);
    l->setFont(core::AppFonts::font(tam, peso));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(core::cssColor(color)));
    return l;
}

// "Venta OFF-12 · $120.50", the parts the record has.
QString encabezado(const RegistroNoSincronizado& r) {
    QString linea = r.clase;
    // A missing folio and an empty one are treated alike, which avoids a trailing blank after the
    // kind.
    if (r.folio && !r.folio->isEmpty()) {
        linea += QStringLiteral(" ") + *r.folio;
    }
    // Only presence is tested, so an amount of zero is still printed.
    if (r.monto) {
        linea += QStringLiteral(" · ") + core::formatMoney(*r.monto);
    }
    return linea;
}

} // namespace

RegistrosNoSincronizadosScreen::RegistrosNoSincronizadosScreen(
    std::shared_ptr<RegistrosNoSincronizadosProvider> provider, QWidget* parent)
    : QWidget(parent), _provider(std::move(provider)) {
    setObjectName(QStringLiteral("RegistrosNoSincronizadosScreen"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(16, 12, 16, 16);
    columna->setSpacing(10);

    auto* cabecera = new QHBoxLayout;
    auto* atras = new QToolButton;
    atras->setObjectName(QStringLiteral("botonAtras"));
    atras->setToolTip(QStringLiteral("Atrás"));
    atras->setIcon(core::MaterialIcon("arrow_back").icon(22, core::brand::text));
    atras->setIconSize(QSize(22, 22));
    atras->setFixedSize(44, 44);
    atras->setAutoRaise(true);
    atras->setCursor(Qt::PointingHandCursor);
    // The page stack is looked up at the click, not in the constructor, when the screen may not be
    // in one yet. Outside a stack the button does nothing.
    connect(atras, &QToolButton::clicked, this, [this] {
        if (auto* pila = PageStack::of(this)) {
            pila->pop();
        }
    });
    cabecera->addWidget(atras);
    cabecera->addWidget(texto(kTitulo, 20, core::FontWeight::bold, core::brand::text, QStringLiteral("titulo")), 1);
    columna->addLayout(cabecera);
    _resumen = texto(QString(), 13, core::FontWeight::regular, core::brand::textSecondary, QStringLiteral("resumen"));
    columna->addWidget(_resumen);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("registrosScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    _lista = new QWidget;
    _lista->setObjectName(QStringLiteral("registrosLista"));
    _filas = new QVBoxLayout(_lista);
    _filas->setContentsMargins(0, 0, 0, 0);
    _filas->setSpacing(10);
    scroll->setWidget(_lista);
    columna->addWidget(scroll, 1);

    // The connection comes before the reload, so a change signalled during recargar is not missed.
    // The direct refrescar afterwards draws the page even if nothing is signalled, or if there is
    // no provider.
    if (_provider) {
        connect(_provider.get(), &RegistrosNoSincronizadosProvider::changed, this,
                &RegistrosNoSincronizadosScreen::refrescar);
        _provider->recargar();
    }
    refrescar();
}

void RegistrosNoSincronizadosScreen::refrescar() {
    // takeAt only detaches an item from the layout, so the widget and the item are both deleted by
    // hand. The closing stretch has no widget, and deleting its null pointer does nothing.
    while (QLayoutItem* item = _filas->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // One branch of the conditional is a temporary, so the reference holds a temporary vector that
    // lives until the end of this function. The cards are therefore built from one fixed snapshot.
    const auto& registros = _provider ? _provider->registros() : std::vector<RegistroNoSincronizado>{};
    if (registros.empty()) {
        // An empty list means either that the answer is still awaited or that nothing was refused;
        // cargando tells the two apart.
        _resumen->setText(_provider && _provider->cargando() ? QStringLiteral("Cargando...") : kVacio);
        _filas->addStretch();
        return;
    }
    _resumen->setText(registros.size() == 1
                          ? QStringLiteral("El servidor rechazó 1 registro. Revísalo y decide qué hacer con él.")
                          : QStringLiteral("El servidor rechazó %1 registros. Revisa cada uno y decide qué hacer.")
                                .arg(registros.size()));
    for (std::size_t i = 0; i < registros.size(); ++i) {
        // The index ends up in the card's object name (registro_0, registro_1, ...). It follows
        // the position, so the same record can get another name after a refresh.
        _filas->addWidget(tarjeta(registros[i], static_cast<int>(i)));
    }
    // The stretch takes the spare height, so a few cards stay at the top at their natural size.
    _filas->addStretch();
}

// Builds a card without a parent; the layout in refrescar adopts it. The button handlers copy the
// record, because the vector it comes from is gone once refrescar returns.
QWidget* RegistrosNoSincronizadosScreen::tarjeta(const RegistroNoSincronizado& registro, int indice) {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("registro_%1").arg(indice));
    card->setProperty("tarjeta", true);
    auto* columna = new QVBoxLayout(card);
    columna->setContentsMargins(16, 12, 16, 12);
    columna->setSpacing(4);
    columna->addWidget(
        texto(encabezado(registro), 15, core::FontWeight::bold, core::brand::text, QStringLiteral("encabezado")));
    if (registro.creadoEn.isValid()) {
        columna->addWidget(texto(QStringLiteral("Hecho el ") + core::formatDateTime(registro.creadoEn.toLocalTime()),
                                 12, core::FontWeight::regular, core::brand::textSecondary, QStringLiteral("cuando")));
    }
    columna->addWidget(texto(QStringLiteral("Motivo: ") + registro.motivo, 13, core::FontWeight::regular,
                             core::brand::danger, QStringLiteral("motivo")));
    auto* acciones = new QHBoxLayout;
    acciones->addStretch();
    // Read once while the card is built: buttons disabled here become usable again only when a
    // later refrescar builds a new card.
    const bool ocupado = _provider && _provider->ocupado(registro);
    if (registro.descartable) {
        auto* descartar = new QPushButton(QStringLiteral("Descartar"));
        descartar->setObjectName(QStringLiteral("descartar"));
        descartar->setMinimumHeight(44);
        descartar->setCursor(Qt::PointingHandCursor);
        descartar->setEnabled(!ocupado);
        // Each placeholder is replaced wherever it occurs, so %1 colours both text and border, and
        // %2 does the same for the disabled state.
        descartar->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %1; border-radius: "
                           "12px; padding: 0 16px; font-weight: 600; } QPushButton:disabled { color: %2; border-color: "
                           "%2; }")
                .arg(core::cssColor(core::brand::danger), core::cssColor(core::brand::disabledMark)));
        connect(descartar, &QPushButton::clicked, this, [this, registro] { confirmarDescarte(registro); });
        acciones->addWidget(descartar);
    }
    auto* reintentar = new QPushButton(QStringLiteral("Reintentar"));
    reintentar->setObjectName(QStringLiteral("reintentar"));
    reintentar->setProperty("primario", true);
    reintentar->setCursor(Qt::PointingHandCursor);
    reintentar->setEnabled(!ocupado);
    connect(reintentar, &QPushButton::clicked, this, [this, registro, reintentar] {
        reintentar->setEnabled(false); // once per tap, whatever the list does meanwhile
        // The answer may come after the page was closed, so the continuation goes through a
        // guarded pointer.
        QPointer<RegistrosNoSincronizadosScreen> yo(this);
        _provider->reintentar(registro).then(this, [yo](bool hecho) {
            if (yo) {
                SnackBar::show(yo,
                               hecho ? QStringLiteral("Se volverá a enviar en la próxima sincronización.")
                                     : QStringLiteral("No se pudo volver a poner en cola. Inténtalo de nuevo."),
                               hecho ? SnackBar::Kind::success : SnackBar::Kind::error);
            }
        });
    });
    acciones->addWidget(reintentar);
    columna->addLayout(acciones);
    return card;
}

void RegistrosNoSincronizadosScreen::confirmarDescarte(const RegistroNoSincronizado& registro) {
    ConfirmacionAccion c;
    c.nombre = QStringLiteral("confirmarDescarte");
    c.nombreNo = QStringLiteral("cancelarDescarte");
    c.nombreSi = QStringLiteral("confirmarDescarteSi");
    c.titulo = QStringLiteral("¿Descartar este registro?");
    c.texto = QStringLiteral("Se perderá para siempre %1: nunca llegará al servidor ni a los reportes. Esto quedará "
                             "en el registro de actividad.")
                  .arg(registro.descripcion());
    c.textoSi = QStringLiteral("Sí, descartar");
    c.colorSi = core::brand::danger;
    // The record is copied into the callback because the reference belongs to a card that a
    // refresh can delete while the question is still open.
    QPointer<RegistrosNoSincronizadosScreen> yo(this);
    confirmarAccion(window(), c, [yo, registro] {
        if (!yo) {
            return;
        }
        yo->_provider->descartar(registro).then(yo, [yo](bool hecho) {
            if (yo) {
                SnackBar::show(yo,
                               hecho ? QStringLiteral("Registro descartado.")
                                     : QStringLiteral("No se pudo descartar el registro. Inténtalo de nuevo."),
                               hecho ? SnackBar::Kind::success : SnackBar::Kind::error);
            }
        });
    });
}

QWidget* crearAccesoRegistrosNoSincronizados(const std::shared_ptr<RegistrosNoSincronizadosProvider>& provider) {
    QPushButton* fila = crearFilaRegistrosNoSincronizados(provider, false, {});
    fila->setObjectName(QStringLiteral("accesoRegistrosNoSincronizados"));
    QObject::connect(fila, &QPushButton::clicked, fila, [fila] {
        NavigationContext contexto;
        // The context declares an administrator without checking, so the row belongs only in
        // places that administrators reach.
        contexto.admin = true;
        handleDrawerNavigation(fila, RegistrosNoSincronizadosScreen::kIdNavegacion, contexto);
    });
    return fila;
}

} // namespace korvel::ui
