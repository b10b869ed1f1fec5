/*
 * Builds the alerts card and keeps its controls in step with two stores: the business
 * configuration, which holds the days of notice and the reminders switch, and this app's settings,
 * which hold the desktop notices and the sound. A user's change goes from the control to its
 * provider; the provider's changed signal comes back through refrescar, which writes the stored
 * values into the controls. refrescar blocks the controls' signals while it writes, so a refresh
 * is not taken for a user's change and saved again. Saves to the configuration finish later, and a
 * failed one runs refrescar to restore the stored value.
 */
#include "app/presentation/screens/erp/ajustes/seccion_alertas_notificaciones.h"

#include "app/core/theme/theme_roles.h"
#include "app/core/utils/escritorio.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/screens/erp/ajustes/kit_ajustes_erp.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/modal_exportar_reporte_erp.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

// Singular for 1 only: "1 día", "3 días".
QString dias(int n) {
    return QString::number(n) + (n == 1 ? QStringLiteral(" día") : QStringLiteral(" días"));
}

// The panel is returned without a parent, so the caller must add it to a layout. accion, if given,
// sits at the right and becomes the panel's child.
QFrame* panelInformativo(const QString& nombre, core::MaterialIcon icono, const QString& titulo, const QString& texto,
                         QWidget* accion = nullptr) {
    auto* panel = new QFrame;
    panel->setObjectName(nombre);
    panel->setProperty("ajustes", QStringLiteral("panel"));
    auto* fila = new QHBoxLayout(panel);
    fila->setContentsMargins(14, 12, 14, 12);
    fila->setSpacing(12);
    auto* glifo = new QLabel;
    glifo->setPixmap(icono.pixmap(22, theme::color(Rol::primarioClaro)));
    fila->addWidget(glifo, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(tituloConsola(titulo, 14));
    textos->addWidget(textoConsola(texto, 12));
    fila->addLayout(textos, 1);
    if (accion != nullptr) {
        fila->addWidget(accion, 0, Qt::AlignVCenter);
    }
    return panel;
}

} // namespace

SeccionAlertasNotificaciones::SeccionAlertasNotificaciones(ServiciosAjustesErp servicios, QWidget* parent)
    : QFrame(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("SeccionAlertasNotificaciones"));
    auto* v = tarjetaSeccionAjustes(this, "notifications_active", QStringLiteral("Alertas y Notificaciones"),
                                    QStringLiteral("Anticipación de recordatorios y exportaciones"));

    auto* cabeceraDias = new QHBoxLayout;
    auto* textosDias = new QVBoxLayout;
    textosDias->setSpacing(2);
    auto* tituloDias = textoConsola(QStringLiteral("Anticipación de vencimientos"), 14, false);
    textosDias->addWidget(tituloDias);
    textosDias->addWidget(
        textoConsola(QStringLiteral("Días previos para alertar sobre pagos habituales o pendientes"), 12));
    cabeceraDias->addLayout(textosDias, 1);
    _chipDias = new QLabel;
    _chipDias->setObjectName(QStringLiteral("chipDias"));
    _chipDias->setProperty("ajustes", QStringLiteral("chip"));
    cabeceraDias->addWidget(_chipDias, 0, Qt::AlignVCenter);
    v->addLayout(cabeceraDias);

    auto* filaSlider = new QHBoxLayout;
    _dias = new QSlider(Qt::Horizontal);
    _dias->setObjectName(QStringLiteral("diasAnticipacion"));
    // Moves the slider from its initial 0 to 1, which emits valueChanged; setting the range before
    // the connection below keeps that from counting as a user's change.
    _dias->setRange(1, 15);
    _dias->setSingleStep(1);
    _dias->setPageStep(1);
    _dias->setAccessibleName(QStringLiteral("Anticipación de vencimientos"));
    filaSlider->addWidget(_dias, 1);
    _etiquetaSlider = textoConsola(QString(), 13, false);
    _etiquetaSlider->setObjectName(QStringLiteral("etiquetaDias"));
    _etiquetaSlider->setMinimumWidth(64);
    filaSlider->addWidget(_etiquetaSlider);
    v->addLayout(filaSlider);
    // The label beside the slider follows each step of a drag, while the chip above keeps the
    // stored number until refrescar runs.
    connect(_dias, &QSlider::valueChanged, this, [this](int n) {
        mostrarPosicion(n);
        // A drag saves once, on release; keys and clicks on the track save at once.
        if (!_dias->isSliderDown()) {
            guardarDias();
        }
    });
    // The slider no longer counts as down when this signal arrives, and value() is the final
    // position. Releasing it where it started saves nothing, as guardarDias compares with the
    // stored number.
    connect(_dias, &QSlider::sliderReleased, this, &SeccionAlertasNotificaciones::guardarDias);

    _recordatorios = filaInterruptor(
        v, QStringLiteral("recordatoriosErp"), QStringLiteral("Recordatorios de Vencimientos ERP"),
        QStringLiteral("Activa avisos visuales de pagos habituales y recordatorios financieros del negocio (para "
                       "silenciar pedidos en este equipo usa Ajustes del POS)."));
    connect(_recordatorios, &ToggleSwitch::toggled, this, [this](bool activas) {
        // With no configuration loaded there is nothing to save to, so refrescar puts the switch
        // back to its default, on.
        if (!_s.configuracion->configuracion()) {
            refrescar();
            return;
        }
        // The switch has already moved when the save starts. Success needs no action here; a
        // failure is shown and the switch returns to the stored value.
        alGuardar(this, _s.configuracion->toggleNotificacionesLocales(activas), [this](const QString& error) {
            if (!error.isEmpty()) {
                SnackBar::show(this, QStringLiteral("Error al actualizar: ") + error, SnackBar::Kind::error);
                refrescar();
            }
        });
    });
    _escritorio = filaInterruptor(
        v, QStringLiteral("notificacionesEscritorio"),
        core::segunEscritorio(QStringLiteral("Notificaciones del Sistema Windows (Toast)"),
                              QStringLiteral("Notificaciones del Sistema (Escritorio)")),
        core::segunEscritorio(QStringLiteral("Muestra alertas emergentes en Windows con datos del pedido "
                                             "(cliente, total y entrega) aunque el POS esté minimizado."),
                              QStringLiteral("Muestra alertas emergentes en el escritorio con datos del "
                                             "pedido (cliente, total y entrega) aunque el POS esté "
                                             "minimizado.")));
    // This switch and the sound one write straight to the settings provider, so they work before a
    // configuration is loaded and have no failure path here.
    connect(_escritorio, &ToggleSwitch::toggled, this,
            [this](bool activo) { _s.ajustes->setNotificacionesSistemaEscritorio(activo); });
    _sonido = filaInterruptor(v, QStringLiteral("sonidoPedidos"), QStringLiteral("Sonido de Alerta de Nuevos Pedidos"),
                              QStringLiteral("Emite campanilla acústica de comanda y hace parpadear el icono del POS "
                                             "en la barra de tareas al entrar pedidos."));
    connect(_sonido, &ToggleSwitch::toggled, this,
            [this](bool activo) { _s.ajustes->setSonidoNotificacionesPOS(activo); });

    v->addWidget(panelInformativo(
        QStringLiteral("panelAlarmas"), "alarm", QStringLiteral("Alarmas y Recordatorios a Hora Exacta"),
        QStringLiteral("Permiso del sistema SCHEDULE_EXACT_ALARM activo para alertar oportunamente sin internet.")));
    auto* exportar = new QPushButton(QStringLiteral("Exportar"));
    exportar->setObjectName(QStringLiteral("exportarReporte"));
    exportar->setProperty("consola", QStringLiteral("secundario"));
    exportar->setCursor(Qt::PointingHandCursor);
    // The export dialog is opened on demand and shares no state with this card.
    connect(exportar, &QPushButton::clicked, this, [this] { ModalExportarReporteErp::show(this); });
    v->addWidget(panelInformativo(QStringLiteral("panelExportar"), "file_download",
                                  QStringLiteral("Exportar Reporte Contable"),
                                  QStringLiteral("Genera reportes de ingresos y egresos en CSV o PDF."), exportar));

    // Either provider refreshes the whole card, so a change in one also rewrites the controls fed
    // by the other, with their current values.
    connect(_s.configuracion.get(), &ErpConfiguracionProvider::changed, this, &SeccionAlertasNotificaciones::refrescar);
    connect(_s.ajustes.get(), &SettingsProvider::changed, this, &SeccionAlertasNotificaciones::refrescar);
    // Fills the controls now, since the signals only announce later changes.
    refrescar();
}

// Called from the slider's signal and also from refrescar, which blocks that signal and so has to
// update the label itself.
void SeccionAlertasNotificaciones::mostrarPosicion(int n) {
    _etiquetaSlider->setText(QString::number(n) + QStringLiteral(" días"));
}

void SeccionAlertasNotificaciones::guardarDias() {
    const auto& c = _s.configuracion->configuracion();
    const int n = _dias->value();
    // Skips the save when no configuration is loaded or the number is the stored one, so a click
    // or release that changes nothing starts no write.
    if (!c || c->diasAnticipacionRecordatorio == n) {
        return;
    }
    // No notice either way; a failure shows the stored value again.
    alGuardar(this, _s.configuracion->actualizarDiasAnticipacion(n), [this](const QString& error) {
        if (!error.isEmpty()) {
            refrescar();
        }
    });
}

void SeccionAlertasNotificaciones::refrescar() {
    const auto& c = _s.configuracion->configuracion();
    // Until a configuration is loaded the card shows 3 days and, further down, reminders on.
    const int n = c ? c->diasAnticipacionRecordatorio : 3;
    _chipDias->setText(dias(n));
    // A refresh during a drag leaves the handle and its label under the user's hand; the release
    // then saves the chosen position. The chip is updated either way.
    if (!_dias->isSliderDown()) {
        // Without the block, setValue would run the valueChanged handler and, through it,
        // guardarDias.
        const QSignalBlocker bloqueo(_dias);
        _dias->setValue(n);
        // Read back from the slider, which keeps its value within 1 to 15, so the label agrees
        // with the handle.
        mostrarPosicion(_dias->value());
    }
    // The three blockers last until the function ends. An unblocked setChecked would emit toggled
    // and send the value just read back to its provider as a new save.
    const QSignalBlocker b1(_recordatorios);
    _recordatorios->setChecked(c ? c->notificacionesLocales : true);
    const QSignalBlocker b2(_escritorio);
    _escritorio->setChecked(_s.ajustes->notificacionesSistemaEscritorio());
    const QSignalBlocker b3(_sonido);
    _sonido->setChecked(_s.ajustes->sonidoNotificacionesPOS());
}

} // namespace korvel::ui::erp
