// The heavy headers nearly every file of the project parses: compiled once per target and
// taken from there (target_precompile_headers in cmake/oa.cmake). Only what a target can see
// is included, so a library without Qt Widgets gets no widget headers.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if __has_include(<QObject>)
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#endif

#if __has_include(<QWidget>)
#include <QColor>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#endif

#if __has_include(<nlohmann/json.hpp>)
#include <nlohmann/json.hpp>
#endif
