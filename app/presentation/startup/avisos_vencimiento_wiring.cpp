/*
 * Ties the ends of three loads, of reminders, recurring payments and ledger settings, to one pass
 * that hands both lists to the due-notice object, and shows the notices over the ERP console. The
 * pass goes ahead only with a known business and with none of the three still loading. The notice
 * object calls back into mostrarAvisoEnConsola, which looks for the visible console page and
 * throws when it finds none, so that a notice nobody could see is not taken as shown.
 */
#include "app/presentation/startup/avisos_vencimiento_wiring.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/services/service_container.h"
#include "app/platform/local_store/local_store.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/pagos_habituales/pagos_habituales_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/recordatorios/avisos_vencimiento_erp.h"
#include "app/presentation/providers/recordatorios/erp_recordatorios_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QApplication>
#include <QWidget>

#include <memory>

namespace korvel::ui {

namespace {

// Long enough to read three lines.
constexpr int kDuracionAvisoMs = 6000;

} // namespace

// Goes through the visible top-level windows and stops at the first visible console. The answer is
// the top page of its stack, or the console itself when it has no stack or the stack gives no
// page.
QWidget* pantallaActualConsolaErp() {
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (!ventana->isVisible()) {
            continue;
        }
        for (auto* consola : ventana->findChildren<erp::ConsolaErpScreen*>()) {
            if (consola->isVisible()) {
                QWidget* arriba = consola->pila() != nullptr ? consola->pila()->top() : nullptr;
                return arriba != nullptr ? arriba : consola;
            }
        }
    }
    return nullptr;
}

void mostrarAvisoEnConsola(const QString& texto) {
    QWidget* pantalla = pantallaActualConsolaErp();
    if (pantalla == nullptr) {
        // Not recorded as shown: the next load tries again.
        throw core::InvalidStateError(QStringLiteral("la consola ERP no está a la vista"));
    }
    SnackBar::show(pantalla, texto, SnackBar::Kind::warning, kDuracionAvisoMs);
}

void conectarAvisosVencimientoErp(core::ServiceContainer& c) {
    auto configuracion = c.get<ErpConfiguracionProvider>();
    // After this function returns, only the copies of `alimentar` stored in the three connections
    // keep this object alive.
    auto avisos = std::make_shared<AvisosVencimientoErp>(*c.get<platform::LocalStore>(), configuracion,
                                                         [](const QString& texto) { mostrarAvisoEnConsola(texto); });
    auto recordatorios = c.get<ErpRecordatoriosProvider>();
    auto pagos = c.get<PagosHabitualesProvider>();
    // The lambda below is stored in connections of the very objects it reads. An owning pointer to
    // a sender inside its own connection would form a cycle, and that sender would never be freed.
    std::weak_ptr<ErpRecordatoriosProvider> recordatoriosDebil = recordatorios;
    std::weak_ptr<PagosHabitualesProvider> pagosDebil = pagos;
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    std::weak_ptr<ErpConfiguracionProvider> configuracionDebil = configuracion;
    // Reads both lists as they stand, whichever load ended. While another of the three loads runs its end feeds the
    // pass, so the console's opening loads give one notice, not one per list.
    const auto alimentar = [avisos, recordatoriosDebil, pagosDebil, configuracionDebil, perfil] {
        const auto p = perfil.lock();
        const auto r = recordatoriosDebil.lock();
        const auto h = pagosDebil.lock();
        const auto a = configuracionDebil.lock();
        const std::optional<QString> negocio = p ? p->idNegocioActivo() : std::nullopt;
        // If the reminders end while the payments still load, the pass stops here, and the end of
        // the payments' load runs it with both lists ready.
        if (!negocio || !r || !h || !a || r->isLoading() || h->isLoading() || a->isLoading()) {
            return;
        }
        avisos->alimentar(*negocio, r->recordatorios(), h->pagos());
    };
    // The reminders holder is the context of all three connections, also of those whose sender is
    // another holder. When it is destroyed they all end, and the notice object goes with them.
    QObject::connect(recordatorios.get(), &ErpRecordatoriosProvider::cargaTerminada, recordatorios.get(), alimentar);
    QObject::connect(pagos.get(), &PagosHabitualesProvider::cargaTerminada, recordatorios.get(), alimentar);
    // The settings may arrive after the lists: the switch and the lead days decide then.
    QObject::connect(configuracion.get(), &ErpConfiguracionProvider::changed, recordatorios.get(), alimentar);
}

} // namespace korvel::ui
