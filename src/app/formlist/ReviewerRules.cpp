/*
 * Holds the reviewer checks of the workflow forms: reading the supervisor out of a reply, and the
 * two rules a ReviewerField can carry, both built on reviewerProblem.
 */
#include "app/formlist/ReviewerRules.h"

#include <QStringList>

namespace app::formrules {

QString supervisorName(const QString& domainzg)
{
    const QStringList parts = domainzg.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Example: "/zhang/li" gives "zhang", and "//" gives the empty text.
    return parts.isEmpty() ? QString() : parts.front();
}

bool isUnitSupervisorApplicant(const QString& zhuguan, const QString& username)
{
    return !username.isEmpty() && username == zhuguan;
}

std::optional<QString> reviewerProblem(const QString& reviewersText, const QString& lastReviewer,
                                       const QString& zhuguan, const QString& username)
{
    if (!reviewersText.isEmpty()) {
        // Only the last name is compared. Example: the text "wang,li" with last "li" passes when
        // zhuguan is "li".
        if (lastReviewer == zhuguan)
            return std::nullopt;
        return QStringLiteral("最后一位复核人员不是单位主管 ") + zhuguan + QStringLiteral("，请重新挑选");
    }
    // An empty zhuguan never matches, so while no supervisor is known an empty field always asks
    // for reviewers.
    if (!zhuguan.isEmpty() && zhuguan == username)
        return std::nullopt;
    return kPickReviewersMessage;
}

ReviewerRule unitSupervisorRule()
{
    return [](const ReviewerCheck& c) {
        return reviewerProblem(c.reviewersText, c.lastReviewer, c.zhuguan, c.username);
    };
}

ReviewerRule directSupervisorRule(std::function<QString()> directSupervisor)
{
    return [directSupervisor = std::move(directSupervisor)](const ReviewerCheck& c) -> std::optional<QString> {
        // A null function counts as no known direct supervisor.
        const QString direct = directSupervisor ? directSupervisor() : QString();
        const bool supervisor = !c.zhuguan.isEmpty() && c.zhuguan == c.username;
        if (!c.reviewersText.isEmpty()) {
            // An applicant who is not the supervisor falls back to the unit-supervisor rule.
            if (!supervisor)
                return reviewerProblem(c.reviewersText, c.lastReviewer, c.zhuguan, c.username);
            if (c.lastReviewer == direct)
                return std::nullopt;
            return QStringLiteral("最后一位复核人员不是直属主管 ") + direct + QStringLiteral("，请重新挑选");
        }
        // Example: zhuguan and username are both "chen" and no reviewers are picked. This passes
        // while direct is empty, but asks for reviewers once direct is "lin".
        if (supervisor && direct.isEmpty())
            return std::nullopt;
        return kPickReviewersMessage;
    };
}

} // namespace app::formrules
