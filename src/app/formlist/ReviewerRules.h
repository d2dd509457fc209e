#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace app::formrules {

// The unit supervisor named by a supervisor reply: its first non-empty "/"-separated part, or
// empty text when there is none (a text of slashes only names nobody).
QString supervisorName(const QString& domainzg);

// Whether the applicant is the unit supervisor. Only an exact, non-empty match counts: a user
// name that is merely part of the supervisor's must not file forms on the supervisor's path.
bool isUnitSupervisorApplicant(const QString& zhuguan, const QString& username);

// The reviewer rule of every workflow form: with reviewers chosen, the last one must be the
// supervisor; with none, the applicant must be the supervisor. Nothing when the rule holds,
// else the message to show.
std::optional<QString> reviewerProblem(const QString& reviewersText, const QString& lastReviewer,
                                       const QString& zhuguan, const QString& username);

// What a reviewer rule looks at.
struct ReviewerCheck {
    QString reviewersText;   // the reviewer field's text (the names joined with ",")
    QString lastReviewer;    // the last name picked
    QString zhuguan;         // the unit supervisor
    QString username;        // the applicant
};
// A reviewer rule: nothing when it holds, else the message to show.
using ReviewerRule = std::function<std::optional<QString>(const ReviewerCheck&)>;

// Today's rule (reviewerProblem above).
ReviewerRule unitSupervisorRule();
// The rule of forms whose unit supervisor files through the direct supervisor: when the
// applicant is the unit supervisor the last reviewer must be the direct supervisor, and no
// reviewer passes only while no direct supervisor is known; otherwise today's rule.
// `directSupervisor` is read when the rule runs (it may arrive after the form opens).
ReviewerRule directSupervisorRule(std::function<QString()> directSupervisor);

inline const QString kPickReviewersMessage = QStringLiteral("请挑选复核人员");

} // namespace app::formrules
