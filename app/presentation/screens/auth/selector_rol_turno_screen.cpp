#include "app/presentation/screens/auth/selector_rol_turno_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using core::MaterialIcon;
using domain::UserRole;

namespace {

struct RolInfo {
    QString etiqueta;
    QString descripcion;
    MaterialIcon icono;
    QColor acento;
};

RolInfo infoRol(UserRole rol) {
    static const RolInfo administrador{QStringLiteral("Administrador"),
                                       QStringLiteral("Control total de caja, reportes y configuración"),
                                       MaterialIcon("admin_panel_settings"), theme::color(theme::Rol::violetaClaro)};
    switch (rol) {
    case UserRole::admin:
    case UserRole::superAdmin:
        return administrador;
    case UserRole::cajero:
        return {QStringLiteral("Cajero / Punto de Venta"),
                QStringLiteral("Cobros, cortes de caja y apertura/cierre de turnos"), MaterialIcon("point_of_sale"),
                theme::color(theme::Rol::exito)};
    case UserRole::mesero:
        return {QStringLiteral("Mesero / Salonero"), QStringLiteral("Atención en mesas, comandas y pedidos"),
                MaterialIcon("room_service"), theme::color(theme::Rol::primarioClaro)};
    case UserRole::cocinero:
        return {QStringLiteral("Cocina / Estación KDS"),
                QStringLiteral("Pantalla de preparación, despacho de comandas y filtros"), MaterialIcon("soup_kitchen"),
                theme::color(theme::Rol::naranja)};
    case UserRole::autoservicio:
        return {QStringLiteral("Autoservicio / Kiosco"), QStringLiteral("Modo kiosco para pedidos de clientes"),
                MaterialIcon("storefront"), theme::color(theme::Rol::cian)};
    case UserRole::lavador:
        return {QStringLiteral("Lavador / Operador"), QStringLiteral("Recepción y seguimiento de servicios"),
                MaterialIcon("local_car_wash"), theme::color(theme::Rol::turquesaClaro)};
    default:
        return {domain::displayLabel(rol), QStringLiteral("Operación del negocio"), MaterialIcon("badge"),
                theme::color(theme::Rol::primario)};
    }
}

QString rgba(const QColor& c, double alfa) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alfa);
}

// One role: a tap runs `accion`.
class RolTile : public QFrame {
public:
    RolTile(UserRole rol, bool actual, bool bloqueado, std::function<void()> accion) : _accion(std::move(accion)) {
        setObjectName(QStringLiteral("rol_") + domain::toWire(rol));
        setCursor(Qt::PointingHandCursor);
        setProperty("bloqueado", bloqueado);
        setProperty("actual", actual);
        const RolInfo info = infoRol(rol);
        const QColor gris = theme::color(theme::Rol::textoSecundario);
        const QColor acento = bloqueado ? gris : info.acento;
        const QString fondo = bloqueado ? theme::css(theme::Rol::superficieTenue)
                              : actual  ? rgba(info.acento, 0.05)
                                        : theme::css(theme::Rol::superficie);
        const QString borde = bloqueado ? theme::css(theme::Rol::borde) : rgba(info.acento, actual ? 0.6 : 0.25);
        setStyleSheet(QStringLiteral("RolTile, #%1 { background: %2; border: %3px solid %4; border-radius: 16px; }")
                          .arg(objectName(), fondo, actual ? QStringLiteral("2") : QStringLiteral("1.5"), borde));
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(14, 12, 14, 12);
        h->setSpacing(12);
        auto* icono = new QLabel;
        icono->setFixedSize(44, 44);
        icono->setAlignment(Qt::AlignCenter);
        icono->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 12px; border: none;").arg(rgba(acento, 0.12)));
        icono->setPixmap(info.icono.pixmap(24, acento));
        h->addWidget(icono);
        auto* textos = new QVBoxLayout;
        textos->setSpacing(2);
        auto* fila = new QHBoxLayout;
        auto* etiqueta = new QLabel(info.etiqueta);
        etiqueta->setFont(AppFonts::font(15, FontWeight::semiBold));
        etiqueta->setStyleSheet(QStringLiteral("border: none; background: transparent; color: %1;")
                                    .arg(bloqueado ? gris.name() : core::brand::text.name()));
        fila->addWidget(etiqueta);
        if (actual || bloqueado) {
            auto* insignia = new QLabel(actual ? QStringLiteral("Rol actual") : QStringLiteral("Caja cerrada"));
            insignia->setObjectName(QStringLiteral("insignia"));
            const QColor color = actual ? core::brand::primaryLight : core::brand::warning;
            insignia->setStyleSheet(QStringLiteral("background: %1; color: %2; border: none; border-radius: 8px; "
                                                   "padding: 2px 8px; font-size: 11px; font-weight: 600;")
                                        .arg(rgba(color, 0.15), color.name()));
            fila->addWidget(insignia);
        }
        fila->addStretch();
        textos->addLayout(fila);
        auto* descripcion =
            new QLabel(bloqueado ? QStringLiteral("Requiere apertura previa de caja") : info.descripcion);
        descripcion->setObjectName(QStringLiteral("descripcion"));
        descripcion->setStyleSheet(
            QStringLiteral("border: none; background: transparent; color: %1;").arg(core::brand::textSecondary.name()));
        textos->addWidget(descripcion);
        h->addLayout(textos, 1);
        auto* flecha = new QLabel;
        flecha->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
        flecha->setPixmap(MaterialIcon("chevron_right").pixmap(22, core::brand::textHint));
        h->addWidget(flecha);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            _accion();
        }
    }

private:
    std::function<void()> _accion;
};

} // namespace

SelectorRolTurnoScreen::SelectorRolTurnoScreen(std::shared_ptr<ActiveEmpleadoProvider> operador,
                                               std::shared_ptr<CortesCajaProvider> cortes, QWidget* parent)
    : QWidget(parent), _operador(std::move(operador)), _cortes(std::move(cortes)) {
    setObjectName(QStringLiteral("SelectorRolTurnoScreen"));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, theme::color(theme::Rol::superficieTenue));
    setPalette(fondo);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(theme::hoja("QScrollArea { background: @superficieTenue; }"));
    raiz->addWidget(scroll);
    auto* lienzo = new QWidget;
    lienzo->setObjectName(QStringLiteral("lienzoRol"));
    lienzo->setStyleSheet(theme::hoja("#lienzoRol { background: @superficieTenue; }"));
    scroll->setWidget(lienzo);
    auto* centro = new QVBoxLayout(lienzo);
    centro->addStretch();
    _contenido = new QWidget;
    centro->addWidget(_contenido, 0, Qt::AlignHCenter);
    centro->addStretch();
    connect(_operador.get(), &ActiveEmpleadoProvider::changed, this, &SelectorRolTurnoScreen::construir);
    if (_cortes) {
        connect(_cortes.get(), &CortesCajaProvider::changed, this, &SelectorRolTurnoScreen::construir);
    }
    construir();
}

void SelectorRolTurnoScreen::construir() {
    // The old tiles go after the current event (a tap may be running inside one); renamed and hidden at once so
    // nothing finds them meanwhile.
    for (QWidget* hijo : _contenido->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        for (QWidget* nieto : hijo->findChildren<QWidget*>()) {
            nieto->setObjectName(QString());
        }
        hijo->setObjectName(QString());
        hijo->hide();
        hijo->deleteLater();
    }
    delete _contenido->layout();
    auto* v = new QVBoxLayout(_contenido);
    const auto& empleado = _operador->empleadoActivo();
    if (!empleado) {
        auto* barra = new QProgressBar;
        barra->setRange(0, 0);
        barra->setTextVisible(false);
        barra->setFixedSize(120, 6);
        v->addWidget(barra);
        return;
    }
    const bool voluntario = _operador->cambioRolVoluntario();
    const bool cajaAbierta = _cortes && _cortes->hayCajaAbiertaNegocio();
    auto* tarjeta = new QFrame;
    theme::aplicarEstilo(tarjeta, theme::Estilo::tarjeta);
    tarjeta->setFixedWidth(520);
    auto* t = new QVBoxLayout(tarjeta);
    t->setContentsMargins(24, 20, 24, 24);
    t->setSpacing(12);
    auto* cabecera = new QHBoxLayout;
    auto* volver = new QPushButton(voluntario ? QStringLiteral("Volver al turno") : QStringLiteral("Regresar al PIN"));
    volver->setObjectName(QStringLiteral("volverRol"));
    volver->setIcon(MaterialIcon("arrow_back").icon(18, core::brand::primary));
    volver->setFlat(true);
    volver->setCursor(Qt::PointingHandCursor);
    volver->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; font-weight: 600; }").arg(core::brand::primary.name()));
    connect(volver, &QPushButton::clicked, _operador.get(), [o = _operador] { o->cancelarCambioDeRol(); });
    cabecera->addWidget(volver);
    cabecera->addStretch();
    auto* multi = new QLabel(QStringLiteral("MULTI-ROL"));
    multi->setStyleSheet(
        theme::hoja("background: @violetaSuave; color: @violetaTexto; border-radius: 8px; padding: 3px 10px; "
                    "font-size: 11px; font-weight: 700;"));
    cabecera->addWidget(multi);
    t->addLayout(cabecera);
    auto* saludo = new QHBoxLayout;
    auto* avatar = new QLabel;
    avatar->setFixedSize(50, 50);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setStyleSheet(theme::hoja("border-radius: 14px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                      "stop:0 @primarioClaro, stop:1 @primario);"));
    avatar->setPixmap(MaterialIcon("badge").pixmap(26, theme::color(theme::Rol::textoInverso)));
    saludo->addWidget(avatar);
    auto* textos = new QVBoxLayout;
    auto* hola = new QLabel;
    hola->setObjectName(QStringLiteral("saludoRol"));
    hola->setFont(AppFonts::font(20, FontWeight::bold));
    hola->setText(
        hola->fontMetrics().elidedText(QStringLiteral("¡Hola, %1!").arg(empleado->nombre), Qt::ElideRight, 380));
    textos->addWidget(hola);
    auto* elige = new QLabel(QStringLiteral("Selecciona tu rol para este turno:"));
    elige->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::textSecondary.name()));
    textos->addWidget(elige);
    saludo->addLayout(textos, 1);
    t->addLayout(saludo);
    for (const UserRole rol : empleado->rolesAsignados()) {
        const bool actual = rol == empleado->rol;
        const bool bloqueado =
            !cajaAbierta && rol != UserRole::cajero && rol != UserRole::admin && rol != UserRole::superAdmin;
        auto* tile = new RolTile(rol, actual, bloqueado, [this, rol, bloqueado] {
            if (bloqueado) {
                SnackBar::show(this,
                               QStringLiteral("No hay caja abierta en el negocio. Inicia sesión como cajero para "
                                              "realizar la apertura."),
                               SnackBar::Kind::warning);
                return;
            }
            _operador->seleccionarRolDeTurno(rol);
        });
        t->addWidget(tile);
    }
    auto* salir = new QPushButton(voluntario ? QStringLiteral("Cancelar y volver a mi turno actual")
                                             : QStringLiteral("Cerrar sesión / Salir al PIN"));
    salir->setObjectName(QStringLiteral("salirRol"));
    salir->setMinimumHeight(46);
    salir->setCursor(Qt::PointingHandCursor);
    salir->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: %1; border: 1px solid %2; "
                                     "border-radius: 14px; font-weight: 600; }")
                             .arg(core::brand::text.name(), core::brand::hairline.name(QColor::HexArgb)));
    connect(salir, &QPushButton::clicked, _operador.get(), [o = _operador] { o->cancelarCambioDeRol(); });
    t->addWidget(salir);
    v->addWidget(tarjeta);
}

} // namespace korvel::ui
