#include "app/presentation/screens/auth/solicitud_pendiente_screen.h"

#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/widgets/aviso_circular.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QFutureWatcher>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

QPushButton* boton(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(50);
    return b;
}

} // namespace

QString SolicitudPendienteScreen::mensajeSoporte(bool esNuevaSucursal) {
    return esNuevaSucursal ? QStringLiteral("Hola, necesito soporte con la aprobación de mi nueva sucursal en Korvel")
                           : QStringLiteral("Hola, necesito soporte con mi cuenta de negocio en Korvel");
}

SolicitudPendienteScreen::SolicitudPendienteScreen(AvisoAccesoServicios servicios, bool esNuevaSucursal,
                                                   QWidget* parent)
    : QWidget(parent), _servicios(std::move(servicios)), _esNuevaSucursal(esNuevaSucursal) {
    setObjectName(QStringLiteral("SolicitudPendienteScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#SolicitudPendienteScreen { background: @superficieApagada; }"));
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(24, 32, 24, 28);
    auto* columna = new QWidget;
    columna->setMaximumWidth(520);
    auto* capa = new QVBoxLayout(columna);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(16);
    capa->addStretch();
    capa->addWidget(new AvisoCircular(core::MaterialIcon("hourglass_top"), Rol::aviso, 100, 50), 0, Qt::AlignHCenter);
    auto* titulo = new QLabel(esNuevaSucursal ? QStringLiteral("Sucursal en Revisión")
                                              : QStringLiteral("Acceso Restringido / En Revisión"));
    titulo->setObjectName(QStringLiteral("titulo"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setWordWrap(true);
    titulo->setStyleSheet(theme::hoja("color: @tinta; font-size: 24px; font-weight: 800;"));
    capa->addWidget(titulo);
    auto* explicacion = new QLabel(
        esNuevaSucursal
            ? QStringLiteral("Tu solicitud para dar de alta la nueva sucursal está en proceso de validación por la "
                             "plataforma.\n\nNuestro equipo está revisando los datos para habilitarla tan pronto como "
                             "sea posible. Mientras tanto, puedes regresar a operar tu sucursal actual.")
            : QStringLiteral("Tu negocio está en proceso de validación o ha sido suspendido temporalmente por la "
                             "plataforma.\n\nSi acabas de registrar tu negocio, nuestro equipo está revisando tus "
                             "datos (suele tardar un par de horas). Si ya operabas anteriormente, ponte en contacto "
                             "con soporte para resolver tu situación."));
    explicacion->setObjectName(QStringLiteral("explicacion"));
    explicacion->setAlignment(Qt::AlignCenter);
    explicacion->setWordWrap(true);
    explicacion->setStyleSheet(theme::hoja("color: @textoSecundario; font-size: 15px;"));
    capa->addWidget(explicacion);
    capa->addStretch();

    if (esNuevaSucursal) {
        auto* volver = boton(QStringLiteral("Regresar a mi sucursal actual"), QStringLiteral("regresar"));
        theme::aplicarEstilo(volver, theme::Estilo::botonPrimario);
        connect(volver, &QPushButton::clicked, this, &SolicitudPendienteScreen::regresar);
        capa->addWidget(volver);
    } else {
        _verificar = boton(QStringLiteral("Verificar estado"), QStringLiteral("verificarEstado"));
        theme::aplicarEstilo(_verificar, theme::Estilo::botonPrimario);
        connect(_verificar, &QPushButton::clicked, this, &SolicitudPendienteScreen::verificarEstado);
        capa->addWidget(_verificar);
    }
    auto* soporte = boton(QStringLiteral("Contactar a soporte"), QStringLiteral("contactarSoporte"));
    soporte->setStyleSheet(theme::hoja("QPushButton { background: @whatsapp; color: @textoInverso; border: none; "
                                       "border-radius: 12px; font-size: 15px; font-weight: 700; }"));
    connect(soporte, &QPushButton::clicked, this,
            [this] { _servicios.abrirSoporte(mensajeSoporte(_esNuevaSucursal)); });
    capa->addWidget(soporte);
    if (!esNuevaSucursal) {
        auto* salir = boton(QStringLiteral("Cerrar sesión"), QStringLiteral("cerrarSesion"));
        salir->setStyleSheet(theme::hoja("QPushButton { background: transparent; color: @peligro; border: 1.5px solid "
                                         "@peligro; border-radius: 12px; font-size: 15px; font-weight: 700; }"));
        connect(salir, &QPushButton::clicked, this, [this] {
            if (_servicios.cerrarSesion) {
                _servicios.cerrarSesion(); // the guard shows the phone sign-in
            }
        });
        capa->addWidget(salir);
    }
    externo->addWidget(columna, 1, Qt::AlignHCenter);
}

void SolicitudPendienteScreen::regresar() {
    if (PageStack* stack = PageStack::of(this); stack != nullptr && stack->canPop()) {
        stack->pop();
    }
}

void SolicitudPendienteScreen::verificarEstado() {
    if (_verificando || !_servicios.perfil || !_servicios.uidActual) {
        return;
    }
    const auto uid = _servicios.uidActual();
    if (!uid || uid->isEmpty()) {
        return;
    }
    _verificando = true;
    _verificar->setText(QStringLiteral("Verificando..."));
    _verificar->setEnabled(false);
    // The reload may make the access guard replace this screen: it starts after this click is over, and what
    // follows it only runs while the screen is still there.
    QPointer<SolicitudPendienteScreen> vivo(this);
    auto perfil = _servicios.perfil;
    QMetaObject::invokeMethod(
        perfil.get(),
        [vivo, perfil, uid = *uid] {
            QFuture<void> recarga = perfil->loadProfile(uid, true);
            if (vivo.isNull()) {
                return; // the guard routes from the reloaded profile
            }
            auto* vigia = new QFutureWatcher<void>(vivo);
            QObject::connect(vigia, &QFutureWatcher<void>::finished, vivo, [vivo, vigia] {
                vigia->deleteLater();
                vivo->alRecargar();
            });
            vigia->setFuture(recarga);
        },
        Qt::QueuedConnection);
}

void SolicitudPendienteScreen::alRecargar() {
    const auto& perfil = _servicios.perfil->profile();
    if (!perfil || !perfil->idNegocio || perfil->idNegocio->isEmpty() || perfil->negocioBloqueado) {
        SnackBar::show(this, QStringLiteral("Tu negocio aún está en proceso de revisión por la plataforma."),
                       SnackBar::Kind::warning);
    } else {
        regresar(); // approved: back when pushed; under the guard, the guard routes onward itself
    }
    _verificando = false;
    _verificar->setText(QStringLiteral("Verificar estado"));
    _verificar->setEnabled(true);
}

} // namespace korvel::ui
