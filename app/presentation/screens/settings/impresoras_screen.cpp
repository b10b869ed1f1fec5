#include "app/presentation/screens/settings/impresoras_screen.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/cocinas/cocinas_tab.h"
#include "app/presentation/screens/settings/widgets/autoservicio_tab.h"
#include "app/presentation/screens/settings/widgets/cajas_tab.h"
#include "app/presentation/screens/settings/widgets/diseno_ticket_tab.h"
#include "app/presentation/screens/settings/widgets/dispositivos_tab.h"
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
    _tabs->addTab(new DispositivosTab(_s, refrescar, _tabs), QStringLiteral("Impresoras"));
    _cocinas = new CocinasTab(_s, refrescar, _tabs);
    _tabs->addTab(_cocinas, QStringLiteral("Cocinas"));
    _tabs->addTab(new CajasTab(_s, refrescar, _tabs), QStringLiteral("Cajas"));
    _tabs->addTab(new AutoservicioTab(_s, refrescar, _tabs), QStringLiteral("Autoservicio"));
    _tabs->addTab(new DisenoTicketTab(_s, _tabs), QStringLiteral("Diseño Ticket"));
    _tabs->setCurrentIndex(std::clamp(tabInicial, 0, 4));
    col->addWidget(_tabs, 1);
    // After the first frame, while the screen is still here.
    QTimer::singleShot(0, this, [this] { (void)sincronizar(); });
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
