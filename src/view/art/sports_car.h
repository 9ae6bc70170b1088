#pragma once

#include <QPainter>
#include <QPointF>

namespace sk::art {

// A black sports car in side view, facing right. ground is the point on the
// ground below the rear bumper; the car is scale * 320 px long and about
// scale * 97 px tall, wheels included.
void paintSportsCar(QPainter& painter, QPointF ground, double scale);

}  // namespace sk::art
