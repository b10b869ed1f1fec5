/*
 * Shows the screen that decideAccess picks for the current session and keeps it alive while later
 * decisions amount to the same screen. Each refresh() takes a new snapshot, decides with the
 * memory of the previous decision, and builds through makeScreen only when the screen has to
 * change. makeScreen prefers a registered factory and falls back to the built-in screens or a
 * placeholder. The red message label belongs to the view and not to the screen, so it outlives a
 * replacement.
 */
#include "app/presentation/routing/root_view.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/screens/auth/loading_screen.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/widgets/centered_message_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// The default covers loading, accessDenied and home, which makeScreen builds itself without a
// placeholder title.
QString placeholderTitle(AccessScreen screen) {
    switch (screen) {
    case AccessScreen::loginPhone:
        return QStringLiteral("Inicio de sesión con teléfono");
    case AccessScreen::solicitudRegistro:
        return QStringLiteral("Solicitud de registro");
    case AccessScreen::solicitudPendiente:
        return QStringLiteral("Solicitud pendiente");
    case AccessScreen::configurarPin:
        return QStringLiteral("Configurar PIN");
    case AccessScreen::pinLogin:
        return QStringLiteral("Ingreso con PIN");
    case AccessScreen::administradorEmpleados:
        return QStringLiteral("Empleados de la flotilla");
    case AccessScreen::menuOnboarding:
        return QStringLiteral("Configuración inicial del menú");
    case AccessScreen::selectorRolTurno:
        return QStringLiteral("Rol del turno");
    case AccessScreen::autoservicio:
        return QStringLiteral("Autoservicio");
    case AccessScreen::erpDashboard:
        return QStringLiteral("Consola ERP");
    default:
        return {};
    }
}

} // namespace

RootView::RootView(SnapshotSource snapshot, DrawerSource drawer, QWidget* parent, FirstScreen first)
    : QWidget(parent), _snapshot(std::move(snapshot)), _drawer(std::move(drawer)) {
    setObjectName(QStringLiteral("AuthGuard"));
    if (first == FirstScreen::now) {
        refresh();
    }
}

void RootView::refresh() {
    const AccessDecision next = decideAccess(_snapshot(), _decision.memory);
    // sameScreenAs compares the screen, the denied texts and homeKey. A new role for the same
    // operator changes homeKey, so home is rebuilt although the screen value is still home.
    const bool replace = !_hasDecision || !next.sameScreenAs(_decision);
    // Stored even when the screen stays, so that the next decision works with the newest closing
    // counters.
    _decision = next;
    _hasDecision = true;
    if (next.logoutReason) {
        // The reason is copied into the lambda because next is gone when it runs; with this as
        // context, the call is dropped if the view is destroyed first.
        QTimer::singleShot(0, this, [this, reason = *next.logoutReason] { emit logoutRequested(reason); });
    }
    if (!replace) {
        return;
    }
    delete _screen;
    _screen = makeScreen(next);
    // Factories and the built-in message or placeholder screens may come without this parent, so
    // ownership is settled here for all of them.
    if (_screen->parentWidget() != this) {
        _screen->setParent(this);
    }
    _screen->setObjectName(_screen->objectName().isEmpty() ? screenName(next.screen) : _screen->objectName());
    _screen->setGeometry(rect());
    _screen->show();
    // A screen just added is stacked above its older siblings and would cover a message still on
    // view.
    if (_message != nullptr) {
        _message->raise();
    }
}

void RootView::setScreenFactory(AccessScreen screen, ScreenFactory factory) {
    _factories[screen] = std::move(factory);
    if (_hasDecision && _decision.screen == screen) {
        // Forgetting that a decision exists forces the rebuild, while _decision.memory stays and
        // still reaches decideAccess.
        _hasDecision = false;
        refresh();
    }
}

QWidget* RootView::makeScreen(const AccessDecision& decision) {
    // An empty factory, or one that returns null, falls through to the built-in screen.
    if (const auto found = _factories.find(decision.screen); found != _factories.end() && found->second) {
        if (QWidget* built = found->second(decision, this)) {
            return built;
        }
    }
    switch (decision.screen) {
    case AccessScreen::home: {
        auto* home = new HomeScreen(_drawer(), _homeHeaderExtra, this, _servicios);
        // A CajaHome without cortes counts as not set yet; setHomeCaja applies the same test to a
        // home screen that is already open.
        if (_homeCaja.cortes) {
            home->setCaja(_homeCaja);
        }
        connect(home, &HomeScreen::navigationRequested, this, &RootView::navigationRequested);
        return home;
    }
    case AccessScreen::loading:
        return new LoadingScreen(this);
    case AccessScreen::accessDenied: {
        auto* denied =
            new CenteredMessageScreen(CenteredMessageScreen::Icon::error, decision.deniedTitle, decision.deniedText);
        if (decision.offerRetry) {
            auto* retry = new QPushButton(QStringLiteral("Reintentar"));
            retry->setObjectName(QStringLiteral("reintentar"));
            theme::aplicarEstilo(retry, theme::Estilo::botonPrimario);
            connect(retry, &QPushButton::clicked, this, &RootView::retryProfileRequested);
            denied->layout()->addWidget(retry);
        }
        return denied;
    }
    default:
        return makePlaceholderScreen(screenName(decision.screen), placeholderTitle(decision.screen));
    }
}

void RootView::setHomeCaja(HomeScreen::CajaHome caja) {
    _homeCaja = std::move(caja);
    if (auto* home = qobject_cast<HomeScreen*>(_screen); home != nullptr && _homeCaja.cortes) {
        home->setCaja(_homeCaja);
    }
}

void RootView::showMessage(const QString& text) {
    if (_message == nullptr) {
        _message = new QLabel(this);
        _message->setObjectName(QStringLiteral("mensajeRojo"));
        _message->setWordWrap(true);
        _message->setContentsMargins(16, 12, 16, 12);
        _message->setStyleSheet(
            theme::hoja("background: %1; color: @textoInverso; font-weight: bold;").arg(core::brand::danger.name()));
    }
    _message->setText(text);
    // A 64-pixel strip along the bottom edge: in a view 800 high it starts at 736. resizeEvent
    // repeats the sum to keep it there.
    _message->setGeometry(0, height() - 64, width(), 64);
    _message->raise();
    _message->show();
    QTimer::singleShot(4000, _message, &QWidget::hide);
}

void RootView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (_screen != nullptr) {
        _screen->setGeometry(rect());
    }
    if (_message != nullptr) {
        _message->setGeometry(0, height() - 64, width(), 64);
    }
}

} // namespace korvel::ui
