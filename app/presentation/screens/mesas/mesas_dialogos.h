#pragma once

#include "app/domain/enums/mesa_enums.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace korvel::ui {

// A card with a title, one text field and "Cancelar" plus a confirm button. Confirm (or Enter) closes it
// with the trimmed text when that is not empty; an empty text keeps it open.
class TextoSimpleDialogo : public QWidget {
    Q_OBJECT
public:
    TextoSimpleDialogo(const QString& titulo, const QString& pista, const QString& inicial, const QString& confirmar,
                       bool cancelable = true, QWidget* parent = nullptr);
    QLineEdit* campo() const { return _campo; }

signals:
    void aceptado(const QString& texto);
    void cancelado();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void enviar();
    QLineEdit* _campo;
};

// "Nueva Mesa": the suggested name and the shape (square first).
class NuevaMesaDialogo : public QWidget {
    Q_OBJECT
public:
    explicit NuevaMesaDialogo(const QString& nombreSugerido, QWidget* parent = nullptr);
    QLineEdit* campo() const { return _campo; }
    domain::MesaForma forma() const { return _forma; }

signals:
    void aceptado(domain::MesaForma forma, const QString& nombre);
    void cancelado();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void enviar();
    QLineEdit* _campo;
    domain::MesaForma _forma = domain::MesaForma::cuadrada;
};

// Opens `contenido` (one of the cards above) as a centred card from 750 wide, else a bottom sheet; closes it
// when it answers. A card that is not cancelable cannot be dismissed by a tap outside or Escape.
void abrirDialogoMesas(QWidget* anchor, QWidget* contenido, bool cancelable = true);

// A confirmation card; `alConfirmar` runs after it closes.
void confirmarMesas(QWidget* anchor, const QString& titulo, const QString& texto, const QString& accion,
                    const QColor& color, std::function<void()> alConfirmar,
                    const QString& textoCancelar = QStringLiteral("Cancelar"));

} // namespace korvel::ui
