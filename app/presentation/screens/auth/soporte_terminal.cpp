#include "app/presentation/screens/auth/soporte_terminal.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/platform/clipboard.h"
#include "app/platform/link_opener.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/auth/pin_login_screen.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using core::MaterialIcon;

namespace {

QString nombreDeSoporte(const SoporteTerminal& soporte) {
    const auto& perfil = soporte.perfil ? soporte.perfil->profile() : std::nullopt;
    return perfil ? perfil->nombre : QStringLiteral("Negocio");
}

QPushButton* boton(const QString& nombre, const QString& texto, const QColor& fondo, const QColor& color,
                   const QColor& borde) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(44);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: "
                                    "12px; padding: 8px 16px; font-weight: 600; }")
                         .arg(core::cssColor(fondo), core::cssColor(color), core::cssColor(borde)));
    return b;
}

// The counter's card, or the phone's sheet with its handle.
BottomSheet::Options opcionesHoja(QWidget* ancla, int anchoMaximo) {
    BottomSheet::Options o;
    const bool mostrador = ancla != nullptr && ancla->window()->width() >= 750;
    o.placement = mostrador ? BottomSheet::Placement::centre : BottomSheet::Placement::bottom;
    o.maxWidth = anchoMaximo;
    o.maxHeightFactor = mostrador ? 0.9 : 1.0;
    return o;
}

} // namespace

QUrl enlaceCorreoSoporte(const QString& correo, const QString& nombre) {
    const QString asunto = QStringLiteral("Solicitud de cambio de PIN - ") + nombre;
    const QString cuerpo =
        QStringLiteral("Hola Soporte Korvel,\r\n\r\nSolicito ayuda para cambiar o restablecer el PIN de administrador "
                       "para el negocio \"%1\".\r\n\r\nGracias.")
            .arg(nombre);
    const QByteArray crudo = "mailto:" + QUrl::toPercentEncoding(correo, "@") +
                             "?subject=" + QUrl::toPercentEncoding(asunto) + "&body=" + QUrl::toPercentEncoding(cuerpo);
    return QUrl::fromEncoded(crudo, QUrl::StrictMode);
}

void mostrarModalSoporte(QWidget* ancla, const SoporteTerminal& soporte, const QString& nombre) {
    auto* contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("hojaSoporte"));
    auto* v = new QVBoxLayout(contenido);
    v->setContentsMargins(24, 16, 24, 24);
    v->setSpacing(12);

    auto* titulo = new QLabel(QStringLiteral("Soporte y Ayuda"));
    titulo->setObjectName(QStringLiteral("tituloSoporte"));
    titulo->setFont(AppFonts::font(20, FontWeight::bold));
    v->addWidget(titulo);
    auto* linea = new QLabel(QStringLiteral("¿Cambio de PIN o asistencia?"));
    linea->setStyleSheet(QStringLiteral("color: %1;").arg(core::cssColor(core::brand::textSecondary)));
    v->addWidget(linea);
    auto* texto =
        new QLabel(QStringLiteral("Si requieres cambiar tu PIN de administrador o necesitas asistencia técnica "
                                  "con el punto de venta, contáctate con nuestro equipo:"));
    texto->setWordWrap(true);
    v->addWidget(texto);

    auto* caja = new QFrame;
    caja->setObjectName(QStringLiteral("cajaCorreo"));
    caja->setStyleSheet(
        QStringLiteral("#cajaCorreo { background: %1; border: 1px solid %2; border-radius: 14px; }")
            .arg(core::cssColor(core::brand::panelBackground), core::cssColor(core::brand::neutralBorder)));
    auto* cv = new QVBoxLayout(caja);
    cv->setContentsMargins(16, 12, 16, 12);
    auto* etiqueta = new QLabel(QStringLiteral("Correo Electrónico"));
    etiqueta->setFont(AppFonts::font(12, FontWeight::bold));
    etiqueta->setStyleSheet(QStringLiteral("color: %1;").arg(core::cssColor(core::brand::textSecondary)));
    cv->addWidget(etiqueta);
    auto* correo = new QLabel(soporte.correoSoporte);
    correo->setObjectName(QStringLiteral("correoSoporte"));
    correo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    correo->setFont(AppFonts::font(16, FontWeight::semiBold));
    cv->addWidget(correo);
    auto* fila = new QHBoxLayout;
    auto* enviar = boton(QStringLiteral("enviarCorreo"), QStringLiteral("Enviar correo"), core::brand::primary,
                         theme::color(theme::Rol::superficie), core::brand::primary);
    enviar->setIcon(MaterialIcon("email").icon(18, theme::color(theme::Rol::textoInverso)));
    auto* copiar = boton(QStringLiteral("copiarCorreo"), QStringLiteral("Copiar"), theme::color(theme::Rol::superficie),
                         core::brand::primary, core::brand::neutralBorder);
    copiar->setIcon(MaterialIcon("content_copy").icon(18, core::brand::primary));
    fila->addWidget(enviar, 1);
    fila->addWidget(copiar, 1);
    cv->addLayout(fila);
    v->addWidget(caja);

    auto* cerrar = boton(QStringLiteral("cerrarSoporte"), QStringLiteral("Cerrar"), core::brand::neutralFill,
                         core::brand::text, core::brand::neutralFill);
    v->addWidget(cerrar);

    auto* hoja = BottomSheet::show(ancla, contenido, opcionesHoja(ancla, 560));
    QPointer<QWidget> pantalla(ancla);
    QPointer<BottomSheet> hojaViva(hoja);
    QObject::connect(cerrar, &QPushButton::clicked, hoja, [hojaViva] {
        if (hojaViva) {
            hojaViva->finish();
        }
    });
    QObject::connect(enviar, &QPushButton::clicked, contenido, [soporte, nombre, contenido] {
        const QUrl url = enlaceCorreoSoporte(soporte.correoSoporte, nombre);
        const bool abierto = soporte.enlaces && soporte.enlaces->canOpen(url) && soporte.enlaces->open(url);
        if (!abierto) {
            SnackBar::show(contenido, QStringLiteral("No se pudo abrir la app de correo. Se copió la dirección."),
                           SnackBar::Kind::warning, 4000);
            if (soporte.portapapeles) {
                soporte.portapapeles->setText(soporte.correoSoporte);
            }
        }
    });
    QObject::connect(copiar, &QPushButton::clicked, hoja, [soporte, hojaViva, pantalla] {
        if (soporte.portapapeles) {
            soporte.portapapeles->setText(soporte.correoSoporte);
        }
        if (hojaViva) {
            hojaViva->finish();
        }
        if (pantalla) {
            SnackBar::show(pantalla, QStringLiteral("Correo %1 copiado al portapapeles.").arg(soporte.correoSoporte),
                           SnackBar::Kind::info, 3000);
        }
    });
}

void desvincularTerminal(PinLoginScreen* pantalla, const SoporteTerminal& soporte) {
    Haptics::medium();
    if (pantalla != nullptr) {
        pantalla->limpiarEstadoBloqueo();
    }
    if (soporte.operador) {
        soporte.operador->logoutEmpleado();
    }
    try {
        if (soporte.cerrarSesionApp) {
            soporte.cerrarSesionApp();
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Aviso al cerrar la sesión del dispositivo: ") +
                                    QString::fromUtf8(error.what());
    }
    // Always: the device must end without a local session.
    if (soporte.olvidarSesionBackend) {
        soporte.olvidarSesionBackend();
    }
    if (soporte.perfil) {
        soporte.perfil->clearProfile();
    }
}

void confirmarDesvinculacion(PinLoginScreen* pantalla, const SoporteTerminal& soporte) {
    auto* contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("dialogoDesvincular"));
    auto* v = new QVBoxLayout(contenido);
    v->setContentsMargins(24, 24, 24, 20);
    v->setSpacing(14);
    auto* titulo = new QLabel(QStringLiteral("¿Desvincular terminal del negocio?"));
    titulo->setObjectName(QStringLiteral("tituloDesvincular"));
    titulo->setWordWrap(true);
    titulo->setFont(AppFonts::font(18, FontWeight::bold));
    v->addWidget(titulo);
    auto* texto = new QLabel(
        QStringLiteral("Esta acción cerrará la sesión de TODA la caja/terminal en este dispositivo (no es para cambiar "
                       "de cajero ni cerrar turno).\n\nPara volver a usar el POS se requerirá escanear un nuevo código "
                       "QR del administrador o iniciar sesión con teléfono."));
    texto->setObjectName(QStringLiteral("textoDesvincular"));
    texto->setWordWrap(true);
    texto->setMaximumWidth(460);
    v->addWidget(texto);
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    auto* cancelar = boton(QStringLiteral("cancelarDesvincular"), QStringLiteral("Cancelar"),
                           theme::color(theme::Rol::superficie), core::brand::text, core::brand::neutralBorder);
    auto* desvincular = boton(QStringLiteral("confirmarDesvincular"), QStringLiteral("Desvincular"),
                              core::brand::danger, theme::color(theme::Rol::superficie), core::brand::danger);
    fila->addWidget(cancelar);
    fila->addWidget(desvincular);
    v->addLayout(fila);

    BottomSheet::Options o;
    o.placement = BottomSheet::Placement::centre;
    o.maxWidth = 520;
    auto* hoja = BottomSheet::show(pantalla, contenido, o);
    QPointer<BottomSheet> hojaViva(hoja);
    QObject::connect(cancelar, &QPushButton::clicked, hoja, [hojaViva] {
        if (hojaViva) {
            hojaViva->finish();
        }
    });
    QPointer<PinLoginScreen> viva(pantalla);
    QObject::connect(desvincular, &QPushButton::clicked, hoja, [hojaViva, viva, soporte] {
        if (hojaViva) {
            hojaViva->finish();
        }
        desvincularTerminal(viva.data(), soporte);
    });
}

QWidget* crearCabeceraPinLogin(PinLoginScreen* pantalla, const SoporteTerminal& soporte) {
    auto* cabecera = new QWidget;
    cabecera->setObjectName(QStringLiteral("cabeceraPin"));
    auto* h = new QHBoxLayout(cabecera);
    h->setContentsMargins(0, 0, 0, 0);
    h->addStretch();
    auto* ayuda = boton(QStringLiteral("botonSoporte"), QStringLiteral("Soporte"), theme::color(theme::Rol::superficie),
                        core::brand::primary, core::brand::neutralBorder);
    ayuda->setIcon(MaterialIcon("support_agent").icon(18, core::brand::primary));
    ayuda->setFocusPolicy(Qt::NoFocus);
    h->addWidget(ayuda);
    auto* opciones = new QToolButton;
    opciones->setObjectName(QStringLiteral("opcionesTerminal"));
    opciones->setToolTip(QStringLiteral("Opciones de terminal"));
    opciones->setIcon(MaterialIcon("more_vert").icon(22, core::brand::text));
    opciones->setIconSize(QSize(22, 22));
    opciones->setFixedSize(44, 44);
    opciones->setCursor(Qt::PointingHandCursor);
    opciones->setFocusPolicy(Qt::NoFocus);
    opciones->setStyleSheet(
        theme::hoja("QToolButton { background: @superficie; border: 1px solid %1; border-radius: "
                    "12px; } QToolButton:disabled { background: %2; }")
            .arg(core::cssColor(core::brand::neutralBorder), core::cssColor(core::brand::disabledFill)));
    h->addWidget(opciones);

    auto* menu = new QMenu(opciones);
    menu->setObjectName(QStringLiteral("menuTerminal"));
    auto* accion = menu->addAction(MaterialIcon("link_off").icon(18, core::brand::danger),
                                   QStringLiteral("Desvincular terminal del negocio"));
    accion->setData(QStringLiteral("desvincular"));

    QPointer<PinLoginScreen> viva(pantalla);
    QObject::connect(ayuda, &QPushButton::clicked, cabecera, [viva, soporte] {
        if (viva) {
            mostrarModalSoporte(viva, soporte, nombreDeSoporte(soporte));
        }
    });
    QObject::connect(opciones, &QToolButton::clicked, cabecera, [viva, opciones, menu] {
        if (viva && !viva->ocupado()) {
            menu->popup(
                opciones->mapToGlobal(QPoint(opciones->width() - menu->sizeHint().width(), opciones->height())));
        }
    });
    QObject::connect(menu, &QMenu::triggered, cabecera, [viva, soporte](QAction* elegida) {
        if (viva && elegida->data().toString() == QLatin1String("desvincular")) {
            confirmarDesvinculacion(viva, soporte);
        }
    });
    // Disabled while a login is in flight.
    if (soporte.operador) {
        auto refrescar = [opciones, op = std::weak_ptr<ActiveEmpleadoProvider>(soporte.operador)] {
            if (const auto o = op.lock()) {
                opciones->setEnabled(!o->isLoading());
            }
        };
        QObject::connect(soporte.operador.get(), &ActiveEmpleadoProvider::changed, opciones, refrescar);
        refrescar();
    }
    return cabecera;
}

} // namespace korvel::ui
