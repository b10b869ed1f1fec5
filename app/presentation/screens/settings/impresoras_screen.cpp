#include "app/presentation/screens/settings/impresoras_screen.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/cocinas/cocinas_tab.h"
#include "app/presentation/screens/settings/widgets/lan_print_host_banner.h"
#include "app/presentation/screens/settings/widgets/modo_cocina_card.h"
#include "app/presentation/widgets/centered_message_screen.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace korvel::ui {

namespace {

// A tab another feature fills; until then it says what will be there.
QWidget* pestanaPendiente(const QString& nombre, const QString& titulo) {
    auto* w = new CenteredMessageScreen(CenteredMessageScreen::Icon::info, titulo,
                                        QStringLiteral("Esta sección estará disponible en una próxima versión."));
    w->setObjectName(nombre);
    return w;
}

} // namespace

ImpresorasScreen::ImpresorasScreen(ImpresorasServicios servicios, int tabInicial, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("ImpresorasScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#ImpresorasScreen { background: @fondoPagina; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* cabecera = new PageHeader(QStringLiteral("Impresoras y Estaciones"), this);
    auto* sync = new QToolButton(cabecera);
    sync->setObjectName(QStringLiteral("sincronizarTodo"));
    sync->setToolTip(QStringLiteral("Sincronizar todo"));
    sync->setAutoRaise(true);
    sync->setMinimumSize(44, 44);
    sync->setIcon(core::MaterialIcon("sync").icon(22, theme::color(theme::Rol::primario)));
    connect(sync, &QToolButton::clicked, this, &ImpresorasScreen::sincronizarTodo);
    cabecera->layout()->addWidget(sync);
    col->addWidget(cabecera);

    _tabs = new QTabWidget(this);
    _tabs->setObjectName(QStringLiteral("tabsImpresoras"));
    _tabs->tabBar()->setExpanding(false);
    _tabs->tabBar()->setUsesScrollButtons(true);
    _tabs->setDocumentMode(true);
    _tabs->tabBar()->setDrawBase(false);
    _tabs->setStyleSheet(
        theme::hoja("QTabWidget::pane { border: none; }"
                    "QTabBar { background: @superficie; }"
                    "QTabBar::tab { background: transparent; color: @textoSecundario; border: none; "
                    "border-bottom: 2px solid transparent; padding: 10px 16px; font-weight: 600; }"
                    "QTabBar::tab:selected { color: @primario; border-bottom: 2px solid @primario; }"));
    const auto refrescar = [this] { (void)sincronizar(); };
    _tabs->addTab(tabImpresoras(), QStringLiteral("Impresoras"));
    _cocinas = new CocinasTab(_s, refrescar, _tabs);
    _tabs->addTab(_cocinas, QStringLiteral("Cocinas"));
    _tabs->addTab(pestanaPendiente(QStringLiteral("tabCajasPendiente"), QStringLiteral("Cajas")),
                  QStringLiteral("Cajas"));
    _tabs->addTab(pestanaPendiente(QStringLiteral("tabAutoservicioPendiente"), QStringLiteral("Autoservicio")),
                  QStringLiteral("Autoservicio"));
    _tabs->addTab(pestanaPendiente(QStringLiteral("tabDisenoTicketPendiente"), QStringLiteral("Diseño Ticket")),
                  QStringLiteral("Diseño Ticket"));
    _tabs->setCurrentIndex(std::clamp(tabInicial, 0, 4));
    col->addWidget(_tabs, 1);
    // After the first frame, while the screen is still here.
    QTimer::singleShot(0, this, [this] { (void)sincronizar(); });
}

QWidget* ImpresorasScreen::tabImpresoras() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("tabImpresoras"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* contenido = new QWidget(scroll);
    auto* col = new QVBoxLayout(contenido);
    col->setContentsMargins(16, 16, 16, 24);
    col->setSpacing(12);
    if (const auto negocio = _s.idNegocio(); negocio && _s.modulos) {
        QPointer<ImpresorasScreen> yo(this);
        auto* modo = new ModoCocinaCard(_s.modulos->configuracion().modoKds, [yo](const QString& elegido) {
            if (!yo) {
                return;
            }
            if (!yo->_s.esAdministrador()) {
                SnackBar::show(yo,
                               QStringLiteral("Solo un administrador puede cambiar la modalidad operativa de cocina."),
                               SnackBar::Kind::warning, 4000);
                return;
            }
            const auto id = yo->_s.idNegocio();
            if (id) {
                Haptics::light();
                (void)yo->_s.modulos->setModoKds(*id, elegido);
            }
        });
        connect(_s.modulos.get(), &ModulosProvider::changed, modo,
                [modo, m = _s.modulos.get()] { modo->setModo(m->configuracion().modoKds); });
        col->addWidget(modo);
    }
    col->addWidget(new LanPrintHostBanner(_s.printers.get(), contenido));
    // The configured printers list comes with the device tab.
    auto* lista =
        pestanaPendiente(QStringLiteral("impresorasConfiguradasPendiente"), QStringLiteral("IMPRESORAS CONFIGURADAS"));
    lista->setMinimumHeight(220);
    col->addWidget(lista);
    col->addStretch(1);
    scroll->setWidget(contenido);
    return scroll;
}

QFuture<ImpresorasScreen::Sincronizacion> ImpresorasScreen::sincronizar() {
    auto promesa = std::make_shared<QPromise<Sincronizacion>>();
    promesa->start();
    auto salida = promesa->future();
    const auto negocio = _s.idNegocio();
    if (!negocio || !_s.printers) {
        promesa->addResult(Sincronizacion::sinNegocio);
        promesa->finish();
        return salida;
    }
    _s.printers->initPrintServer(*negocio, true);
    std::vector<QFuture<void>> partes{_s.printers->refrescarConectividadLan(),
                                      _s.printers->sincronizarTodoDesdeServidor()};
    if (_s.modulos) {
        partes.push_back(_s.modulos->refrescar(*negocio));
    }
    QPointer<ImpresorasScreen> yo(this);
    const QString id = *negocio;
    QtFuture::whenAll(partes.begin(), partes.end())
        .then(_s.printers.get(), [yo, id, promesa](const QList<QFuture<void>>& hechas) {
            for (auto f : hechas) {
                try {
                    f.waitForFinished();
                } catch (...) {
                    // A part that failed all the same ends the sync there, without a message.
                    promesa->addResult(Sincronizacion::fallida);
                    promesa->finish();
                    return;
                }
            }
            if (yo && yo->_s.empleados) {
                (void)yo->_s.empleados->cargarEmpleados(id);
            }
            promesa->addResult(Sincronizacion::hecha);
            promesa->finish();
        });
    return salida;
}

void ImpresorasScreen::sincronizarTodo() {
    QPointer<ImpresorasScreen> yo(this);
    QObject* contexto = _s.printers ? static_cast<QObject*>(_s.printers.get()) : qApp;
    sincronizar().then(contexto, [yo](Sincronizacion r) {
        if (!yo || r == Sincronizacion::fallida) {
            return;
        }
        const bool hecha = r == Sincronizacion::hecha;
        SnackBar::show(yo,
                       hecha ? QStringLiteral("Impresoras y estaciones sincronizadas")
                             : QStringLiteral("No hay un negocio activo para sincronizar."),
                       hecha ? SnackBar::Kind::success : SnackBar::Kind::warning, 2000);
    });
}

} // namespace korvel::ui
