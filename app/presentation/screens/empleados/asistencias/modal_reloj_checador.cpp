#include "app/presentation/screens/empleados/asistencias/modal_reloj_checador.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/services/biometric_reader_service.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/clock.h"
#include "app/domain/services/asistencias/resolver_empleado_lectura.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/screens/empleados/asistencias/widgets/boton_cerrar_modal.h"
#include "app/presentation/widgets/haptics.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using core::json::Json;
using theme::Rol;

namespace {

constexpr int kPinDigitos = 6;
constexpr auto kDuracionResultado = std::chrono::milliseconds(3500);
constexpr auto kDuracionError = std::chrono::milliseconds(3000);

QLabel* texto(const QString& contenido, double size, FontWeight weight, Rol color) {
    auto* label = new QLabel(contenido);
    label->setFont(AppFonts::font(size, weight));
    label->setStyleSheet(theme::hoja("color: %1; background: transparent;").arg(theme::css(color)));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Never a default button: the reader's Enter must click nothing.
QPushButton* botonSinDefecto(const QString& nombre, const QString& etiqueta) {
    auto* b = new QPushButton(etiqueta);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QString textoDe(const Json& respuesta, const char* clave, const QString& otro = {}) {
    const auto it = respuesta.find(clave);
    if (it == respuesta.end() || it->is_null()) {
        return otro;
    }
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

bool okVerdadero(const Json& respuesta) {
    const auto it = respuesta.find("ok");
    return it != respuesta.end() && it->is_boolean() && it->get<bool>();
}

bool okFalso(const Json& respuesta) {
    const auto it = respuesta.find("ok");
    return it != respuesta.end() && !(it->is_boolean() && it->get<bool>());
}

QString textoError(const std::exception& error) {
    if (const auto* propio = dynamic_cast<const core::KorvelException*>(&error)) {
        return propio->message();
    }
    return QString::fromUtf8(error.what());
}

Rol colorDeEstado(const QString& estado) {
    if (estado == u"puntual" || estado == u"a_tiempo") {
        return Rol::exito;
    }
    return estado == u"tiempo_extra" ? Rol::info : Rol::aviso;
}

Rol fondoDeEstado(Rol color) {
    if (color == Rol::exito) {
        return Rol::exitoFondo;
    }
    return color == Rol::info ? Rol::cieloFondo : Rol::avisoFondo;
}

} // namespace

ModalRelojChecador::ModalRelojChecador(Servicios servicios, QString idNegocio, QWidget* parent)
    : QDialog(parent), _s(std::move(servicios)), _idNegocio(std::move(idNegocio)) {
    if (!_s.temporizadores) {
        _s.temporizadores = core::temporizadorQt;
    }
    _timerResultado = _s.temporizadores();
    _timerError = _s.temporizadores();
    setObjectName(QStringLiteral("ModalRelojChecador"));
    setWindowTitle(QStringLiteral("Reloj Checador"));
    setModal(true);
    setMaximumWidth(460);
    setMinimumWidth(400);
    setStyleSheet(theme::hoja("QDialog { background: @superficie; }"));

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 16, 20, 20);
    col->setSpacing(14);
    col->addWidget(construirCabecera());
    col->addWidget(construirPestanas());

    _vistas = new QStackedWidget;
    _tarjeta = new QWidget;
    _tarjeta->setObjectName(QStringLiteral("tarjetaResultado"));
    auto* tarjetaCol = new QVBoxLayout(_tarjeta);
    tarjetaCol->setContentsMargins(20, 24, 20, 24);
    tarjetaCol->setSpacing(8);
    _tarjetaIcono = new QLabel;
    _tarjetaIcono->setAlignment(Qt::AlignCenter);
    _tarjetaTitulo = texto({}, 22, FontWeight::bold, Rol::textoPrincipal);
    _tarjetaTitulo->setObjectName(QStringLiteral("tituloResultado"));
    _tarjetaEstado = texto({}, 15, FontWeight::semiBold, Rol::exito);
    _tarjetaEstado->setObjectName(QStringLiteral("estadoResultado"));
    tarjetaCol->addWidget(_tarjetaIcono);
    tarjetaCol->addWidget(_tarjetaTitulo);
    tarjetaCol->addWidget(_tarjetaEstado);
    tarjetaCol->addWidget(
        texto(QStringLiteral("Listo para el siguiente colaborador..."), 13, FontWeight::regular, Rol::textoSecundario));
    _vistas->addWidget(_tarjeta);

    auto* procesando = new QWidget;
    auto* procesandoCol = new QVBoxLayout(procesando);
    auto* reloj = new QLabel;
    reloj->setPixmap(core::MaterialIcon("hourglass_top").pixmap(40, theme::color(Rol::primario)));
    reloj->setAlignment(Qt::AlignCenter);
    procesandoCol->addStretch();
    procesandoCol->addWidget(reloj);
    procesandoCol->addWidget(texto(QStringLiteral("Registrando asistencia en tiempo real..."), 14, FontWeight::medium,
                                   Rol::textoSecundario));
    procesandoCol->addStretch();
    _vistas->addWidget(procesando);

    auto* normal = new QWidget;
    auto* normalCol = new QVBoxLayout(normal);
    normalCol->setContentsMargins(0, 0, 0, 0);
    normalCol->setSpacing(12);
    _mensajeCaja = new QWidget;
    _mensajeCaja->setObjectName(QStringLiteral("mensajeReloj"));
    _mensajeCaja->setStyleSheet(theme::hoja(
        "#mensajeReloj { background: @peligroFondo; border: 1px solid @peligroBorde; border-radius: 10px; }"));
    auto* mensajeFila = new QHBoxLayout(_mensajeCaja);
    auto* alerta = new QLabel;
    alerta->setPixmap(core::MaterialIcon("error_outline").pixmap(20, theme::color(Rol::peligroTexto)));
    _mensajeLabel = texto({}, 13, FontWeight::medium, Rol::peligroTexto);
    _mensajeLabel->setObjectName(QStringLiteral("textoMensaje"));
    _mensajeLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mensajeFila->addWidget(alerta);
    mensajeFila->addWidget(_mensajeLabel, 1);
    normalCol->addWidget(_mensajeCaja);
    _contenido = new QStackedWidget;
    _contenido->addWidget(construirLector());
    _contenido->addWidget(construirQr());
    _contenido->addWidget(construirPin());
    normalCol->addWidget(_contenido, 1);
    _vistas->addWidget(normal);
    col->addWidget(_vistas, 1);

    _escuchando = true;
    _s.lector->startListening(QString::fromLatin1(kDueno));
    connect(_s.lector.get(), &core::BiometricReaderService::fingerprintScanned, this, &ModalRelojChecador::alLeer);
    _pulso = new QVariantAnimation(this);
    _pulso->setStartValue(0.92);
    _pulso->setKeyValueAt(0.5, 1.12);
    _pulso->setEndValue(0.92);
    _pulso->setDuration(2200);
    _pulso->setEasingCurve(QEasingCurve::InOutSine);
    _pulso->setLoopCount(-1);
    connect(_pulso, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const int lado = qRound(72 * v.toDouble());
        _huella->setPixmap(core::MaterialIcon("fingerprint").pixmap(lado, theme::color(Rol::primario)));
    });
    _pulso->start();
    actualizar();
}

ModalRelojChecador::~ModalRelojChecador() {
    soltarLector();
}

void ModalRelojChecador::mostrar(QWidget* parent, Servicios servicios, const QString& idNegocio) {
    ModalRelojChecador dialogo(std::move(servicios), idNegocio, parent);
    dialogo.exec();
}

void ModalRelojChecador::done(int resultado) {
    soltarLector();
    QDialog::done(resultado);
}

void ModalRelojChecador::soltarLector() {
    _timerResultado->detener();
    _timerError->detener();
    if (_pulso != nullptr) {
        _pulso->stop();
    }
    if (_escuchando) {
        _escuchando = false;
        disconnect(_s.lector.get(), nullptr, this, nullptr);
        _s.lector->stopListening(QString::fromLatin1(kDueno));
    }
}

QWidget* ModalRelojChecador::construirCabecera() {
    auto* cabecera = new QWidget;
    auto* fila = new QHBoxLayout(cabecera);
    fila->setContentsMargins(0, 0, 0, 0);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("access_time").pixmap(26, theme::color(Rol::primario)));
    fila->addWidget(icono);
    auto* titulo = texto(QStringLiteral("Reloj Checador"), 19, FontWeight::bold, Rol::textoPrincipal);
    titulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fila->addWidget(titulo, 1);
    auto* cerrar = botonCerrarModal(this, QStringLiteral("cerrarReloj"));
    cerrar->setFocusPolicy(Qt::NoFocus);
    fila->addWidget(cerrar);
    return cabecera;
}

QWidget* ModalRelojChecador::construirPestanas() {
    auto* barra = new QWidget;
    barra->setObjectName(QStringLiteral("pestanasReloj"));
    barra->setStyleSheet(theme::hoja("#pestanasReloj { background: @superficieApagada; border-radius: 12px; }"
                                     "#pestanasReloj QPushButton { border: none; border-radius: 10px; padding: 8px;"
                                     " background: transparent; color: @textoSecundario; }"
                                     "#pestanasReloj QPushButton:checked { background: @superficie;"
                                     " color: @textoPrincipal; }"));
    auto* fila = new QHBoxLayout(barra);
    fila->setContentsMargins(4, 4, 4, 4);
    fila->setSpacing(4);
    _pestanas = new QButtonGroup(this);
    const QIcon iconos[] = {core::MaterialIcon("fingerprint").icon(18, theme::color(Rol::textoSecundario)),
                            core::MaterialIcon("qr_code_scanner").icon(18, theme::color(Rol::textoSecundario)),
                            core::MaterialIcon("dialpad").icon(18, theme::color(Rol::textoSecundario))};
    const QString nombres[] = {QStringLiteral("Huella USB"), QStringLiteral("Código QR"), QStringLiteral("PIN")};
    for (int i = 0; i < 3; ++i) {
        auto* b = botonSinDefecto(QStringLiteral("pestana%1").arg(i), nombres[i]);
        b->setIcon(iconos[i]);
        b->setCheckable(true);
        b->setMinimumHeight(44);
        b->setFont(AppFonts::font(13, FontWeight::semiBold));
        _pestanas->addButton(b, i);
        fila->addWidget(b, 1);
    }
    _pestanas->button(0)->setChecked(true);
    connect(_pestanas, &QButtonGroup::idClicked, this, &ModalRelojChecador::elegirModo);
    return barra;
}

QWidget* ModalRelojChecador::construirLector() {
    auto* pagina = new QWidget;
    auto* col = new QVBoxLayout(pagina);
    _huella = new QLabel;
    _huella->setObjectName(QStringLiteral("huellaPulso"));
    _huella->setAlignment(Qt::AlignCenter);
    _huella->setFixedHeight(110);
    _huella->setPixmap(core::MaterialIcon("fingerprint").pixmap(72, theme::color(Rol::primario)));
    col->addWidget(_huella);
    col->addWidget(texto(QStringLiteral("Coloca tu dedo en el lector biométrico USB"), 16, FontWeight::semiBold,
                         Rol::textoPrincipal));
    col->addWidget(texto(QStringLiteral("El sistema validará tu huella y registrará tu entrada o salida "
                                        "automáticamente."),
                         13, FontWeight::regular, Rol::textoSecundario));
    col->addStretch();
    return pagina;
}

QWidget* ModalRelojChecador::construirQr() {
    auto* pagina = new QWidget;
    auto* col = new QVBoxLayout(pagina);
    auto* icono = new QLabel;
    icono->setAlignment(Qt::AlignCenter);
    icono->setPixmap(core::MaterialIcon("qr_code_2").pixmap(64, theme::color(Rol::textoSecundario)));
    col->addWidget(icono);
    col->addWidget(texto(QStringLiteral("Escáner QR de cámara no disponible en escritorio"), 16, FontWeight::semiBold,
                         Rol::textoPrincipal));
    col->addWidget(texto(QStringLiteral("Usa un lector USB en la pestaña Huella USB o registra tu asistencia con tu "
                                        "PIN."),
                         13, FontWeight::regular, Rol::textoSecundario));
    col->addStretch();
    return pagina;
}

QWidget* ModalRelojChecador::construirPin() {
    auto* pagina = new QWidget;
    auto* col = new QVBoxLayout(pagina);
    col->setSpacing(12);
    _puntos = texto({}, 22, FontWeight::bold, Rol::textoPrincipal);
    _puntos->setObjectName(QStringLiteral("puntosPin"));
    col->addWidget(_puntos);
    auto* rejilla = new QGridLayout;
    rejilla->setSpacing(10);
    const QString teclas[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "0", QStringLiteral("⌫")};
    for (int i = 0; i < 12; ++i) {
        const QString tecla = teclas[i];
        auto* b = botonSinDefecto(QStringLiteral("tecla_%1").arg(i == 11 ? QStringLiteral("borrar") : tecla), tecla);
        b->setMinimumSize(72, 52);
        b->setFont(AppFonts::font(20, FontWeight::semiBold));
        theme::aplicarEstilo(b, theme::Estilo::botonSecundario);
        connect(b, &QPushButton::clicked, this, [this, tecla] { teclaPin(tecla); });
        rejilla->addWidget(b, i / 3, i % 3);
    }
    col->addLayout(rejilla);
    return pagina;
}

void ModalRelojChecador::elegirModo(int modo) {
    _modo = modo;
    _mensaje.reset();
    actualizar();
}

void ModalRelojChecador::alLeer(const QString& codigo) {
    if (!isVisible() || _procesando || _resultado || _s.lector->activeOwner() != QString::fromLatin1(kDueno)) {
        return;
    }
    const auto empleado = domain::resolverEmpleadoPorLectura(codigo, _s.empleados->empleados());
    if (!empleado) {
        mostrarError(QStringLiteral("Huella no reconocida en el sistema."));
        return;
    }
    checarEmpleado(*empleado, QStringLiteral("huella"));
}

void ModalRelojChecador::teclaPin(const QString& tecla) {
    Haptics::light();
    if (tecla == u"C") {
        _pin.clear();
    } else if (tecla == u"⌫") {
        _pin.chop(1);
    } else if (_pin.size() < kPinDigitos) {
        _pin.append(tecla);
        if (_pin.size() == kPinDigitos && !_procesando) {
            actualizar();
            checarPorPin(QStringLiteral("pin"), _pin);
            return;
        }
    }
    actualizar();
}

void ModalRelojChecador::checarEmpleado(const domain::Empleado& empleado, const QString& metodo) {
    _procesando = true;
    _mensaje.reset();
    actualizar();
    QPointer<ModalRelojChecador> yo(this);
    _s.asistencias->registrarChecado(empleado.id, _idNegocio, metodo)
        .then(_s.asistencias.get(), [yo, empleado](QFuture<Json> futuro) {
            if (!yo || !yo->isVisible()) {
                return;
            }
            yo->_procesando = false;
            try {
                const Json respuesta = futuro.result();
                if (okFalso(respuesta)) {
                    yo->mostrarError(
                        textoDe(respuesta, "mensaje", QStringLiteral("No se pudo registrar la asistencia.")));
                    return;
                }
                Haptics::medium();
                yo->mostrarResultado(respuesta, empleado);
            } catch (const std::exception& error) {
                yo->mostrarError(QStringLiteral("Error al registrar: %1").arg(textoError(error)));
            }
        });
}

void ModalRelojChecador::checarPorPin(const QString& metodo, const QString& valor) {
    _procesando = true;
    _mensaje.reset();
    actualizar();
    QPointer<ModalRelojChecador> yo(this);
    _s.asistencias->registrarChecadoPorPinOQr(_idNegocio, metodo, valor)
        .then(_s.asistencias.get(), [yo, metodo](QFuture<Json> futuro) {
            if (!yo || !yo->isVisible()) {
                return;
            }
            yo->_procesando = false;
            try {
                const Json respuesta = futuro.result();
                if (!okVerdadero(respuesta)) {
                    if (metodo == u"pin") {
                        yo->_pin.clear();
                    }
                    yo->mostrarError(textoDe(respuesta, "mensaje",
                                             metodo == u"pin" ? QStringLiteral("PIN incorrecto. Intenta nuevamente.")
                                                              : QStringLiteral("Código QR no reconocido.")));
                    return;
                }
                const QString id = textoDe(respuesta, "empleado_id");
                domain::Empleado empleado;
                bool hallado = false;
                for (const auto& e : yo->_s.empleados->empleados()) {
                    if (e.id == id) {
                        empleado = e;
                        hallado = true;
                        break;
                    }
                }
                if (!hallado) {
                    empleado.id = id;
                    empleado.nombre = textoDe(respuesta, "empleado_nombre", QStringLiteral("Colaborador"));
                    empleado.rol = domain::UserRole::mesero;
                    empleado.creadoEn = core::Clock::now();
                }
                Haptics::medium();
                yo->mostrarResultado(respuesta, empleado);
            } catch (const std::exception& error) {
                if (metodo == u"pin") {
                    yo->_pin.clear();
                }
                yo->mostrarError(QStringLiteral("Error al registrar: %1").arg(textoError(error)));
            }
        });
}

void ModalRelojChecador::mostrarResultado(Json respuesta, domain::Empleado empleado) {
    _resultado = std::move(respuesta);
    _empleadoResultado = std::move(empleado);
    _pin.clear();
    _timerResultado->iniciar(kDuracionResultado, false, [this] {
        if (isVisible()) {
            _resultado.reset();
            _empleadoResultado.reset();
            actualizar();
        }
    });
    actualizar();
}

void ModalRelojChecador::mostrarError(const QString& mensaje) {
    _mensaje = mensaje;
    Haptics::heavy();
    _timerError->iniciar(kDuracionError, false, [this] {
        if (isVisible() && _mensaje) {
            _mensaje.reset();
            actualizar();
        }
    });
    actualizar();
}

void ModalRelojChecador::actualizar() {
    _pestanas->button(_modo)->setChecked(true);
    _contenido->setCurrentIndex(_modo);
    _mensajeCaja->setVisible(_mensaje.has_value());
    _mensajeLabel->setText(_mensaje.value_or(QString()));
    if (_pin.isEmpty()) {
        _puntos->setText(QStringLiteral("••••••"));
    } else {
        _puntos->setText(QStringList(_pin.size(), QStringLiteral("●")).join(QStringLiteral("  ")));
    }
    if (_resultado && _empleadoResultado) {
        const QString tipo = textoDe(*_resultado, "tipo_checado", QStringLiteral("entrada"));
        const bool entrada = tipo == u"entrada";
        const QString estado = entrada ? textoDe(*_resultado, "estado_entrada", QStringLiteral("puntual"))
                                       : textoDe(*_resultado, "estado_salida", QStringLiteral("a_tiempo"));
        const Rol color = colorDeEstado(estado);
        _tarjeta->setStyleSheet(theme::hoja("#tarjetaResultado { background: %1; border-radius: 16px; }")
                                    .arg(theme::css(fondoDeEstado(color))));
        _tarjetaIcono->setPixmap(entrada ? core::MaterialIcon("login").pixmap(64, theme::color(color))
                                         : core::MaterialIcon("logout").pixmap(64, theme::color(color)));
        _tarjetaTitulo->setText((entrada ? QStringLiteral("¡Bienvenido %1!") : QStringLiteral("¡Hasta luego %1!"))
                                    .arg(_empleadoResultado->nombre));
        _tarjetaEstado->setText(
            (entrada ? QStringLiteral("Entrada registrada • %1") : QStringLiteral("Salida registrada • %1"))
                .arg(estado.toUpper()));
        _tarjetaEstado->setStyleSheet(theme::hoja("color: %1; background: transparent;").arg(theme::css(color)));
        _vistas->setCurrentIndex(0);
    } else {
        _vistas->setCurrentIndex(_procesando ? 1 : 2);
    }
}

} // namespace korvel::ui
