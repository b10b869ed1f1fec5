#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace korvel::ui {

// The selling screens' search field, keyboard first: F3 or Ctrl+F from anywhere on its page focuses it and
// selects what is typed; Esc clears it, a second Esc leaves it. It searches nothing itself: every edit the
// user makes goes to `alCambiar`, and a clear made by the bar to `alLimpiar`.
class PosSearchBar : public QFrame {
    Q_OBJECT
public:
    struct Opciones {
        QString sugerencia; // "Buscar producto…"
        std::function<void(const QString&)> alCambiar;
        std::function<void()> alLimpiar;
        // The caller's own field (created without a parent); the bar lays it out and hands it back, never
        // deleting it. None: the bar makes its own.
        QLineEdit* campo = nullptr;
    };

    explicit PosSearchBar(Opciones opciones, QWidget* parent = nullptr);
    ~PosSearchBar() override;

    QLineEdit* campo() const { return _campo; }
    QToolButton* botonLimpiar() const { return _limpiar; }
    QToolButton* teclaF3() const { return _f3; }
    bool activa() const;

    // Focuses the field and selects its text on the next turn of the event loop.
    void enfocarYSeleccionar();

    // Whether a key press is the search shortcut (F3 with any modifiers, or Ctrl+F).
    static bool esAtajo(int tecla, Qt::KeyboardModifiers modificadores);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool paginaAlFrente() const;
    void limpiarDesdeBarra(bool enfocar);
    void seleccionarTodoLuego();
    void actualizarEstado();

    Opciones _opciones;
    QLineEdit* _campo = nullptr;
    bool _campoDelLlamador = false;
    QLabel* _lupa = nullptr;
    QToolButton* _f3 = nullptr;
    QToolButton* _limpiar = nullptr;
    bool _enfocada = false;
    bool _conTexto = false;
};

} // namespace korvel::ui
