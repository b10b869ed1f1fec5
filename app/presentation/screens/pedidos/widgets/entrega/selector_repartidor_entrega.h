#pragma once

#include "app/domain/entities/nominas/repartidor_local.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {

class RepartidoresLocalesProvider;

// The driver-name field of the hand-over: free text or one of the business's frequent drivers as coloured
// chips; a right click on a chip renames or removes that driver. The name lives in `campo`, owned by the
// caller (the hand-over dialog reads it on confirmation).
class SelectorRepartidorEntrega : public QWidget {
    Q_OBJECT
public:
    SelectorRepartidorEntrega(QLineEdit* campo, std::shared_ptr<RepartidoresLocalesProvider> repartidores,
                              QWidget* parent = nullptr);

    QLineEdit* campo() const { return _campo; }
    bool desplegado() const { return _desplegado; }
    // The fold link, hidden without drivers.
    QPushButton* enlaceLista() const { return _enlace; }
    std::vector<QPushButton*> chips() const;
    QPushButton* chipDe(const QString& nombre) const;
    // The driver's menu (rename, remove), as a right click opens it.
    QDialog* abrirMenu(const domain::RepartidorLocal& repartidor);
    static bool seleccionado(const QString& texto, const QString& nombre);

private:
    void reconstruir();
    void confirmarEliminar(const domain::RepartidorLocal& repartidor);
    void dialogoEditar(const domain::RepartidorLocal& repartidor);

    QPointer<QLineEdit> _campo;
    std::shared_ptr<RepartidoresLocalesProvider> _repartidores;
    bool _desplegado = true;
    QPushButton* _enlace = nullptr;
    QPushButton* _limpiar = nullptr;
    QWidget* _panel = nullptr;
    QWidget* _chips = nullptr;
};

} // namespace korvel::ui
