#pragma once

#include "app/presentation/screens/ajustes/cuenta_identidad.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace korvel::ui {

// Where the account cards read from; `cambios` notifies (a `changed()` signal) when the profile changes.
struct FuenteCuenta {
    std::function<std::optional<IdentidadCuenta>()> identidad;
    std::function<std::optional<QString>()> emailPerfil;
    std::function<std::optional<QString>()> telefonoPerfil;
    QObject* cambios = nullptr;

    VistaCuenta vista() const;
};

// `GoogleLinkCard` and `PhoneLinkCard`: whether a Google identity or a phone is attached to the account.
// Attaching them is done from the mobile or web app; the cards have no action.
class TarjetaVinculo : public QWidget {
    Q_OBJECT

public:
    enum class Tipo {
        google,
        telefono
    };

    TarjetaVinculo(Tipo tipo, FuenteCuenta fuente, QWidget* parent = nullptr);

    QString titulo() const;
    QString subtitulo() const;
    bool vinculado() const { return _vinculado; }

private slots:
    void refrescar();

private:
    Tipo _tipo;
    FuenteCuenta _fuente;
    bool _vinculado = false;
    QLabel* _titulo = nullptr;
    QLabel* _subtitulo = nullptr;
    QLabel* _marca = nullptr;
};

class GoogleLinkCard : public TarjetaVinculo {
    Q_OBJECT
public:
    explicit GoogleLinkCard(FuenteCuenta fuente, QWidget* parent = nullptr)
        : TarjetaVinculo(Tipo::google, std::move(fuente), parent) {}
};

class PhoneLinkCard : public TarjetaVinculo {
    Q_OBJECT
public:
    explicit PhoneLinkCard(FuenteCuenta fuente, QWidget* parent = nullptr)
        : TarjetaVinculo(Tipo::telefono, std::move(fuente), parent) {}
};

} // namespace korvel::ui
