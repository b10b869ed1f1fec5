#pragma once

#include "app/domain/entities/negocio/negocio.h"

#include <QFrame>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace korvel::ui {

class NegocioProvider;
class ProfileProvider;
class ToggleSwitch;
namespace transferencia {
struct Formulario;
}

// "Datos de Transferencia": where customers pay by transfer and the deposit rule of reservations. Takes the
// business once when created; saves and closes.
class ConfigurarTransferenciaScreen : public QWidget {
    Q_OBJECT
public:
    ConfigurarTransferenciaScreen(std::shared_ptr<NegocioProvider> negocio, std::shared_ptr<ProfileProvider> perfil,
                                  QWidget* parent = nullptr);
    ~ConfigurarTransferenciaScreen() override;

    bool guardando() const { return _guardando; }
    // Closes the screen: pops its page, else hides it. Set by whoever shows it otherwise.
    std::function<void()> alCerrar;

private:
    void refrescar();
    void guardar();

    std::shared_ptr<NegocioProvider> _negocio;
    bool _activa = false;
    int _porcentaje = 50;
    bool _obligatorio = false;
    bool _guardando = false;
    std::unique_ptr<transferencia::Formulario> _form;
    ToggleSwitch* _activaSwitch = nullptr;
    QLabel* _activaTexto = nullptr;
    QLabel* _aviso = nullptr;
    QList<QPushButton*> _porcentajes;
    QLabel* _frase = nullptr;
    ToggleSwitch* _obligatorioSwitch = nullptr;
    QLabel* _obligatorioTexto = nullptr;
    QPushButton* _guardar = nullptr;
};

// The same details inside the consumer-app settings, without the deposit rule; saves and stays.
class B2cPagosTransferenciaCard : public QFrame {
    Q_OBJECT
public:
    B2cPagosTransferenciaCard(std::shared_ptr<NegocioProvider> negocio,
                              const std::optional<domain::Negocio>& initialNegocio,
                              std::optional<QString> telefonoPerfil, QWidget* parent = nullptr);
    ~B2cPagosTransferenciaCard() override;

private:
    void guardar();

    std::shared_ptr<NegocioProvider> _negocio;
    bool _activa = false;
    bool _guardando = false;
    std::unique_ptr<transferencia::Formulario> _form;
    ToggleSwitch* _activaSwitch = nullptr;
    QLabel* _activaTexto = nullptr;
    QPushButton* _guardar = nullptr;
};

} // namespace korvel::ui
