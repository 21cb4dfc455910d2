#pragma once

#include "core/SingletonWindow.h"

#include <QLabel>

// "About Vellora 5.0": one picture and nothing that acts.
class AboutVelloraWindow final : public SingletonWindow<AboutVelloraWindow> {
    Q_OBJECT
public:
    AboutVelloraWindow();

    QLabel* ImageWell1;

    // Shows the window, creating it when it is not open.
    static AboutVelloraWindow& open();
};
