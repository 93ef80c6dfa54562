// A one-line edit that turns typed letters into capitals and accepts at most a given number
// of characters.
#pragma once

#include <QLineEdit>

class CampoMaiusculo : public QLineEdit {
    Q_OBJECT
public:
    CampoMaiusculo(int tamanhoMaximo, QWidget *pai = nullptr);
};
