#pragma once

#include "app/domain/entities/cortes_caja/ticket_relacionado_ref.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;

namespace korvel::ui {

// One ticket a record refers to, as a small pill: a ticket mark, "Ticket #<folio>" (long label), "#<folio>"
// or, without a folio, "Ver ticket", and a chevron. A tap opens the ticket without waiting for it.
class TicketRelacionadoChip : public QAbstractButton {
    Q_OBJECT
public:
    TicketRelacionadoChip(domain::TicketRelacionadoRef ref, QString idNegocio, QDateTime referencia, bool compacto,
                          bool etiquetaLarga, QWidget* parent = nullptr);

    static QString etiqueta(const domain::TicketRelacionadoRef& ref, bool etiquetaLarga);

    const domain::TicketRelacionadoRef& referencia() const { return _ref; }
    QString texto() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    domain::TicketRelacionadoRef _ref;
    QString _idNegocio;
    QDateTime _referencia;
    QLabel* _texto = nullptr;
};

// The tickets a cash movement or an activity entry refers to, one chip each, flowing onto further lines and
// centred on each; nothing at all (no space taken) when there are none. A single ticket gets the long label.
class TicketRelacionadosWrap : public QWidget {
    Q_OBJECT
public:
    TicketRelacionadosWrap(const std::vector<domain::TicketRelacionadoRef>& refs, const QString& idNegocio,
                           const QDateTime& referencia, bool compacto, QWidget* parent = nullptr);

    std::vector<TicketRelacionadoChip*> chips() const;
};

} // namespace korvel::ui
