#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QPropertyAnimation;
class QPushButton;
class QGraphicsOpacityEffect;

namespace korvel::ui {

class OnboardingCard;
class SombraSuave;

// The first start's three slides. Swiping, the arrow keys, "Siguiente" and "Omitir" move through them; the
// completion action runs on "Comenzar", "Omitir" or Escape. It stores nothing itself.
class OnboardingScreen : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingScreen(std::function<void()> alCompletar, QWidget* parent = nullptr);

    int paginaActual() const { return _actual; }
    int numeroPaginas() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void siguiente();
    void anterior();
    void completar();
    void irA(int pagina, bool animar = true);
    void colocarTira(qreal desplazamiento);
    void actualizarControles();
    void completarTarjetas();
    void colocarTarjetas();

    std::function<void()> _alCompletar;
    QWidget* _tira;
    std::vector<OnboardingCard*> _tarjetas;
    QPushButton* _omitir;
    QGraphicsOpacityEffect* _opacidadOmitir;
    QPropertyAnimation* _fundidoOmitir;
    QPushButton* _principal;
    SombraSuave* _sombraPrincipal;
    QWidget* _puntos;
    QPropertyAnimation* _deslizar;
    int _actual = 0;
    bool _completado = false;
    // A drag across the slides: where it started and the strip's place then.
    std::optional<QPointF> _inicioArrastre;
    qreal _tiraAlIniciar = 0;
};

} // namespace korvel::ui
