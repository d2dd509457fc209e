#pragma once

#include "app/core/AppResponse.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace app::training {

// One sub-project of a course; every key may be missing or null, a present one must be a text.
struct Subprojectone {
    std::optional<QString> amount, begdate, begtime, classmode, company, course_time, ename,
        enddate, endtime, ifcheck, ifpass, lecturer, marks, meno, pernr, real_time, srcdata,
        trainclass, traintype, vol;
    OA_FIELDS(Subprojectone, OA_FIELD(amount), OA_FIELD(begdate), OA_FIELD(begtime),
              OA_FIELD(classmode), OA_FIELD(company), OA_FIELD(course_time), OA_FIELD(ename),
              OA_FIELD(enddate), OA_FIELD(endtime), OA_FIELD(ifcheck), OA_FIELD(ifpass),
              OA_FIELD(lecturer), OA_FIELD(marks), OA_FIELD(meno), OA_FIELD(pernr),
              OA_FIELD(real_time), OA_FIELD(srcdata), OA_FIELD(trainclass), OA_FIELD(traintype),
              OA_FIELD(vol))
};

// One course. Its sub-projects are read leniently: a list that is not an array, or holds one
// element that does not read, leaves the course without sub-projects, and the course stays.
struct Detailone {
    std::optional<QString> enddate;
    std::optional<QString> real_time;
    std::optional<std::vector<Subprojectone>> subproject;
    std::optional<QString> trainname;
    OA_FIELDS(Detailone, OA_FIELD(enddate), OA_FIELD(real_time), OA_LENIENT(subproject),
              OA_FIELD(trainname))
};

// The courses of one year or month and their total. A missing or null "details" means no
// courses; one that is there and does not read fails the whole reply, so that a broken course
// list is reported rather than shown as an empty year.
struct TrainingRecordsDataModel {
    std::optional<qint64> code;
    std::optional<QString> alltimetotal;
    std::optional<std::vector<Detailone>> details;
    std::optional<QString> msg;
    std::optional<QString> pernr;
    OA_FIELDS(TrainingRecordsDataModel, OA_FIELD(code), OA_FIELD(alltimetotal), OA_FIELD(details),
              OA_FIELD(msg), OA_FIELD(pernr))
};

// "/sappxjl/ZHR_APP_TRAINING" with "empno" and "year" ("yyyy" or "yyyyMM") unchanged.
void fetchTrainingRecords(const QString& empno, const QString& year,
                          std::function<void(const TrainingRecordsDataModel&)> success,
                          Failure failure);

} // namespace app::training
