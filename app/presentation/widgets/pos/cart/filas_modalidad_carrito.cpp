#include "app/presentation/widgets/pos/cart/filas_modalidad_carrito.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/horarios_provider.h"
#include "app/presentation/widgets/pos/agendar_picker.h"
#include "app/presentation/widgets/pos/cart/lista_lineas_carrito.h"
#include "app/presentation/widgets/pos/cart/vista_carrito.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace korvel::ui {

using domain::OrderModality;

namespace {

// A row that names what the modality still asks for (customer, table); its screens belong to the customer and
// table features.
QWidget* filaContexto(const QString& nombre, const core::MaterialIcon& icono, const QString& titulo) {
    auto* row = new QWidget;
    row->setObjectName(nombre);
    row->setMinimumHeight(40);
    row->setAttribute(Qt::WA_StyledBackground, true);
    row->setStyleSheet(
        theme::hoja("#%1 { background: @superficie; border: 1px solid @borde; border-radius: 12px; }").arg(nombre));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(10, 8, 10, 8);
    auto* i = new QLabel;
    i->setPixmap(icono.pixmap(18, core::brand::textSecondary));
    h->addWidget(i);
    auto* t = textoCarrito(titulo, 12.5, core::FontWeight::semiBold, core::brand::text);
    t->setObjectName(QStringLiteral("titulo"));
    h->addWidget(t, 1);
    return row;
}

} // namespace

FilasModalidadCarrito::FilasModalidadCarrito(Dependencias deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    auto* filas = new QVBoxLayout(this);
    filas->setContentsMargins(0, 0, 0, 0);
    filas->setSpacing(6);
    if (_deps.horarios) {
        connect(_deps.horarios.get(), &HorariosProvider::changed, this, &FilasModalidadCarrito::reconstruir);
    }
}

void FilasModalidadCarrito::refrescar() {
    const CartState& s = _deps.cart->state();
    // The customer with points and debt, the table and the schedule: only when what they show changed.
    const QString firma = QStringList{QString::number(s.modality() ? static_cast<int>(*s.modality()) : -1),
                                      s.clienteNombre().value_or(QString()),
                                      s.clienteId().value_or(QString()),
                                      s.clienteTelefono().value_or(QString()),
                                      QString::number(s.puntosDisponibles()),
                                      QString::number(s.deudaCliente() ? s.deudaCliente()->totalDeuda : 0.0, 'f', 2),
                                      s.mesa().value_or(QString()),
                                      s.subModalityLlevar().value_or(QString()),
                                      s.direccionResumen().value_or(QString()),
                                      s.scheduled().value_or(QString())}
                              .join(QChar(0x1F));
    if (firma != _firma) {
        _firma = firma;
        reconstruir();
    }
}

void FilasModalidadCarrito::reconstruir() {
    auto* filas = static_cast<QVBoxLayout*>(layout());
    while (QLayoutItem* item = filas->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            retirarWidget(w);
        }
        delete item;
    }
    const CartState& s = _deps.cart->state();
    const auto modalidad = s.modality();
    const auto cliente = [&](const QString& vacio) {
        QWidget* fila = filaContexto(QStringLiteral("filaCliente"), core::MaterialIcon("person"),
                                     s.clienteNombre().value_or(vacio));
        // An identified customer: the points to redeem, and the pending credit debt (never to a waiter or
        // car-wash attendant).
        const bool identificado = s.clienteId() || (s.clienteNombre() && !s.clienteNombre()->trimmed().isEmpty()) ||
                                  (s.clienteTelefono() && !s.clienteTelefono()->trimmed().isEmpty());
        auto* h = static_cast<QHBoxLayout*>(fila->layout());
        if (identificado && s.puntosDisponibles() > 0) {
            auto* puntos = textoCarrito(QStringLiteral("%1 pts").arg(s.puntosDisponibles()), 11, core::FontWeight::bold,
                                        theme::color(theme::Rol::exitoVivo));
            puntos->setObjectName(QStringLiteral("puntosCliente"));
            h->addWidget(puntos);
        }
        const bool ocultarDeuda = _deps.rol == domain::UserRole::mesero || _deps.rol == domain::UserRole::lavador;
        if (identificado && !ocultarDeuda && s.deudaCliente() && s.deudaCliente()->totalDeuda > 0.01) {
            auto* deuda = textoCarrito(QStringLiteral("Deuda: $%1").arg(std::llround(s.deudaCliente()->totalDeuda)), 11,
                                       core::FontWeight::bold, theme::color(theme::Rol::superficie));
            deuda->setObjectName(QStringLiteral("deudaCliente"));
            deuda->setStyleSheet(
                theme::hoja("background: %1; color: @textoInverso; border-radius: 8px; padding: 2px 6px;")
                    .arg(core::brand::danger.name()));
            h->addWidget(deuda);
        }
        if (const QString destino = s.direccionResumen().value_or(QString()).trimmed(); !destino.isEmpty()) {
            auto* direccion = textoCarrito(destino, 11, core::FontWeight::regular, core::brand::textSecondary);
            direccion->setObjectName(QStringLiteral("direccionCliente"));
            h->insertWidget(2, direccion, 1);
        }
        if (_deps.identificarCliente) {
            fila->setCursor(Qt::PointingHandCursor);
            fila->installEventFilter(this);
        }
        return fila;
    };
    const auto agenda = [&](bool compacto) -> QWidget* {
        AgendarPicker::Fuentes fuentes;
        if (auto horarios = _deps.horarios) {
            if (!compacto) {
                horarios->asegurarCargado(_deps.idNegocio);
            }
            fuentes.horarios = [horarios] { return horarios->horarios(); };
            fuentes.excepciones = [horarios] { return horarios->excepciones(); };
        }
        fuentes.intervaloMinutos = _deps.intervaloReserva;
        auto cart = _deps.cart;
        auto* picker = new AgendarPicker(
            std::move(fuentes), s.scheduled(), [cart](std::optional<QString> valor) { cart->setScheduled(valor); },
            compacto);
        picker->setObjectName(QStringLiteral("filaAgenda"));
        return picker;
    };
    if (modalidad == OrderModality::agendar) {
        filas->addWidget(cliente(QStringLiteral("Identificar cliente (requerido)")));
        filas->addWidget(agenda(false));
    } else if (modalidad == OrderModality::domicilio) {
        filas->addWidget(cliente(QStringLiteral("Seleccionar cliente")));
        filas->addWidget(agenda(true));
    } else if (modalidad == OrderModality::local) {
        QWidget* mesa = filaContexto(QStringLiteral("filaMesa"), core::MaterialIcon("table_restaurant"),
                                     s.mesa().value_or(QStringLiteral("Sin mesa")));
        if (_deps.elegirMesa) {
            mesa->setCursor(Qt::PointingHandCursor);
            mesa->installEventFilter(this);
        }
        filas->addWidget(mesa);
        filas->addWidget(cliente(QStringLiteral("Identificar cliente (opcional)")));
    } else if (modalidad == OrderModality::llevar) {
        const bool envio = s.subModalityLlevar() == u"domicilio" || s.direccionId().has_value();
        filas->addWidget(
            cliente(envio ? QStringLiteral("Cliente Domicilio") : QStringLiteral("Cliente que recoge (opcional)")));
        if (!envio && _deps.envioDomicilio) {
            QWidget* boton = filaContexto(QStringLiteral("botonEnvio"), core::MaterialIcon("delivery_dining"),
                                          QStringLiteral("Envío"));
            auto* sub =
                textoCarrito(QStringLiteral("A domicilio"), 11, core::FontWeight::regular, core::brand::textSecondary);
            static_cast<QHBoxLayout*>(boton->layout())->addWidget(sub);
            boton->setCursor(Qt::PointingHandCursor);
            boton->installEventFilter(this);
            filas->addWidget(boton);
        }
        filas->addWidget(agenda(true));
    }
    setVisible(filas->count() > 0);
}

bool FilasModalidadCarrito::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) {
        return QWidget::eventFilter(watched, event);
    }
    if (watched->objectName() == u"filaCliente" && _deps.identificarCliente) {
        _deps.identificarCliente(this);
        return true;
    }
    if (watched->objectName() == u"botonEnvio" && _deps.envioDomicilio) {
        _deps.envioDomicilio(this);
        return true;
    }
    if (watched->objectName() == u"filaMesa" && _deps.elegirMesa) {
        _deps.elegirMesa(this);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace korvel::ui
