/*
 * Builds the printers tab and keeps its cards in step with the printers holder. Changes in the
 * printers, operator and profile holders start a zero-delay timer, whose timeout runs reconstruir;
 * that updates the cards in place, or replaces them when the list of ids differs. The add button
 * and the edit buttons of the cards open the same form through abrirFormulario. The kitchen mode
 * card stays outside this path: it writes to the modules holder and listens to it directly.
 */
#include "app/presentation/screens/settings/widgets/dispositivos_tab.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/settings/widgets/impresora_card.h"
#include "app/presentation/screens/settings/widgets/impresora_form_sheet.h"
#include "app/presentation/screens/settings/widgets/lan_print_host_banner.h"
#include "app/presentation/screens/settings/widgets/modo_cocina_card.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

DispositivosTab::DispositivosTab(ImpresorasServicios servicios, std::function<void()> recargar, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _accionRecargar(std::move(recargar)) {
    setObjectName(QStringLiteral("tabImpresoras"));
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    auto* contenido = new QWidget(this);
    auto* col = new QVBoxLayout(contenido);
    col->setContentsMargins(16, 16, 16, 24);
    col->setSpacing(12);
    // The mode card needs a business id to save under and the modules holder to read from, so it
    // is built only when both are present.
    if (const auto negocio = _s.idNegocio(); negocio && !negocio->isEmpty() && _s.modulos) {
        // Becomes null when the tab is destroyed, which lets the callback notice that there is no
        // tab left to work with.
        QPointer<DispositivosTab> yo(this);
        auto* modo = new ModoCocinaCard(_s.modulos->configuracion().modoKds, [yo](const QString& elegido) {
            if (!yo) {
                return;
            }
            // The role is tested at the moment of the choice and not when the card is built,
            // because the operator can change while the tab is open.
            if (!yo->_s.esAdministrador()) {
                SnackBar::show(yo,
                               QStringLiteral("Solo un administrador puede cambiar la modalidad operativa de cocina."),
                               SnackBar::Kind::warning, 4000);
                return;
            }
            if (const auto id = yo->_s.idNegocio()) {
                Haptics::light();
                (void)yo->_s.modulos->setModoKds(*id, elegido);
            }
        });
        // The card follows the stored mode even when the change did not start from it. It is also
        // the context object of the connection, so the connection ends when the card is destroyed.
        connect(_s.modulos.get(), &ModulosProvider::changed, modo,
                [modo, m = _s.modulos.get()] { modo->setModo(m->configuracion().modoKds); });
        col->addWidget(modo);
    }
    col->addWidget(new LanPrintHostBanner(_s.printers.get(), contenido));

    auto* cabecera = new QHBoxLayout;
    auto* titulo = new QLabel(QStringLiteral("IMPRESORAS CONFIGURADAS"), contenido);
    titulo->setStyleSheet(theme::hoja("font-size: 12px; font-weight: 800; color: @textoApagado;"));
    cabecera->addWidget(titulo, 1);
    _recargar = new QPushButton(contenido);
    _recargar->setObjectName(QStringLiteral("recargarImpresoras"));
    _recargar->setToolTip(QStringLiteral("Recargar lista"));
    _recargar->setIcon(core::MaterialIcon("refresh").icon(22, theme::color(Rol::primario)));
    _recargar->setMinimumSize(44, 44);
    theme::aplicarEstilo(_recargar, theme::Estilo::botonDiscreto);
    connect(_recargar, &QPushButton::clicked, this, [this] {
        // The action may be empty, and calling an empty std::function throws.
        if (_accionRecargar) {
            _accionRecargar();
        }
    });
    cabecera->addWidget(_recargar);
    _agregar = new QPushButton(QStringLiteral("Agregar"), contenido);
    _agregar->setObjectName(QStringLiteral("agregarImpresora"));
    _agregar->setIcon(core::MaterialIcon("add").icon(18, theme::color(Rol::primario)));
    _agregar->setMinimumHeight(40);
    theme::aplicarEstilo(_agregar, theme::Estilo::botonDiscreto);
    // No printer is passed, so the form opens to add one.
    connect(_agregar, &QPushButton::clicked, this, [this] { abrirFormulario(std::nullopt); });
    cabecera->addWidget(_agregar);
    col->addLayout(cabecera);

    // The cards have a layout of their own, so they can be replaced without disturbing the header
    // above or the empty notice below.
    auto* lista = new QWidget(contenido);
    _lista = new QVBoxLayout(lista);
    _lista->setContentsMargins(0, 0, 0, 0);
    _lista->setSpacing(10);
    col->addWidget(lista);

    _vacio = tarjetaFormulario(QStringLiteral("sinImpresoras"));
    auto* vacio = new QVBoxLayout(_vacio);
    vacio->setContentsMargins(20, 24, 20, 24);
    auto* icono = new QLabel(_vacio);
    icono->setAlignment(Qt::AlignCenter);
    icono->setPixmap(core::MaterialIcon("print").pixmap(40, theme::color(Rol::textoTenue), devicePixelRatioF()));
    vacio->addWidget(icono);
    auto* t1 = etiquetaFormulario(QStringLiteral("No hay impresoras configuradas"), 14, core::FontWeight::bold,
                                  Rol::textoPrincipal);
    t1->setAlignment(Qt::AlignCenter);
    vacio->addWidget(t1);
    auto* t2 =
        etiquetaFormulario(QStringLiteral("Agrega impresoras térmicas para comanda de cocina o tickets de caja."), 12,
                           core::FontWeight::regular, Rol::textoApagado);
    t2->setAlignment(Qt::AlignCenter);
    vacio->addWidget(t2);
    col->addWidget(_vacio);
    col->addStretch(1);
    exterior->addWidget(areaDesplazable(contenido));

    // Starting a running timer again only restarts it, so several signals in one pass of the event
    // loop end in one rebuild. The delay also takes the rebuild out of the call that emitted the
    // signal, so cards are not replaced in the middle of a handler that may belong to one of them.
    auto* pendiente = new QTimer(this);
    pendiente->setSingleShot(true);
    pendiente->setInterval(0);
    connect(pendiente, &QTimer::timeout, this, &DispositivosTab::reconstruir);
    const auto observar = [&](auto* holder) {
        if (holder != nullptr) {
            // start also has overloads that take an interval; the empty parameter list picks the
            // plain one.
            connect(holder, &std::remove_pointer_t<decltype(holder)>::changed, pendiente, qOverload<>(&QTimer::start));
        }
    };
    observar(_s.printers.get());
    observar(_s.operador.get());
    observar(_s.profile.get());
    // The first fill is direct, so the tab has its content before the event loop runs.
    reconstruir();
}

// Keeps _tarjetas and _ids in the order of the printers. The ids are compared with their order:
// going from a, b to b, a builds new cards, while a printer renamed under the same id keeps its
// card and receives the new data.
void DispositivosTab::reconstruir() {
    const auto printers = _s.printers ? _s.printers->printers() : std::vector<domain::PrinterConfig>{};
    // Set on each run, since the role can change while the printers stay the same.
    _agregar->setVisible(_s.esAdministrador());
    QStringList ids;
    for (const auto& p : printers) {
        ids << p.id;
    }
    if (ids != _ids) {
        // The list changed: new cards in the list's order (a card keeps nothing worth keeping).
        for (ImpresoraCard* c : _tarjetas) {
            _lista->removeWidget(c);
            c->hide();
            // Leaving the layout does not hide a card, so it is hidden first to disappear at once.
            // The deletion waits for the event loop, because code of that card may still be
            // running.
            c->deleteLater();
        }
        _tarjetas.clear();
        for (const auto& p : printers) {
            auto* card = new ImpresoraCard(_s, p, {}, this);
            // The click handler below has the tab as its context, so it checks this pointer, which
            // turns null once the card is gone.
            QPointer<ImpresoraCard> tarjeta(card);
            _tarjetas.push_back(card);
            _lista->addWidget(card);
            // The edit opens the card's printer as it is now.
            connect(card->botonEditar(), &QPushButton::clicked, this, [this, tarjeta] {
                if (tarjeta) {
                    abrirFormulario(tarjeta->impresora());
                }
            });
        }
        _ids = ids;
    } else {
        // Equal id lists mean one card per printer at the same index, so _tarjetas[i] exists and
        // belongs to printers[i].
        for (std::size_t i = 0; i < printers.size(); ++i) {
            _tarjetas[i]->setImpresora(printers[i]);
        }
    }
    _vacio->setVisible(printers.empty());
}

void DispositivosTab::abrirFormulario(const std::optional<domain::PrinterConfig>& printer) {
    ImpresoraFormSheet::show(this, _s, printer);
}

} // namespace korvel::ui
