#include "server/hall/ratings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QScopeGuard>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "server/log/loggable.h"

namespace velmora::server {
namespace {

/// A statement that fails while the database answers may have waited in vain for a lock that another server held.
constexpr int kTriesToRate = 3;
/// The matches named one by one in the log of a stop; the rest are counted.
constexpr std::size_t kMatchesNamed = 20;

constexpr int kNumberWidth = 12;
/// A file under another name that has not changed for so long is what a kill left half written; a younger one may be
/// that of another server on the folder, which is writing it now.
constexpr auto kHalfWrittenAge = std::chrono::minutes(10);

QStringList namesOf(const std::vector<Standing>& standings) {
    QStringList names;
    for (const Standing& standing : standings) names.append(standing.name);
    return names;
}

/// A match as the log tells it. What it holds may have been read from a file that anyone could have put there.
QString described(const EndedMatch& match) {
    QStringList names;
    for (const QString& name : namesOf(match.standings)) names << loggable(name);
    return "a match of " + loggable(match.title, kLongestLoggedText) + " between " + names.join(", ");
}

QString shownPath(const QString& path) {
    return loggable(path, kLongestLoggedPath);
}

QByteArray toJson(const EndedMatch& match) {
    QJsonArray standings;
    for (const Standing& standing : match.standings) {
        standings.append(QJsonObject{{"name", standing.name}, {"rank", standing.rank}});
    }
    return QJsonDocument(QJsonObject{{"id", match.id}, {"game", match.title}, {"standings", standings}}).toJson();
}

std::optional<EndedMatch> fromJson(const QByteArray& bytes) {
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    EndedMatch match{object["id"].toString(), object["game"].toString(), {}};
    for (const QJsonValue& standing : object["standings"].toArray()) {
        const QJsonObject entry = standing.toObject();
        if (!entry["name"].isString() || !entry["rank"].isDouble()) return std::nullopt;
        match.standings.push_back({entry["name"].toString(), entry["rank"].toInt()});
    }
    if (match.id.isEmpty() || match.title.isEmpty() || match.standings.size() < 2) return std::nullopt;
    return match;
}

}  // namespace

int ratingIn(const Account& account, const QString& title) {
    const auto found = account.ratings.find(title);
    return found == account.ratings.end() ? kFirstRating : found->second;
}

void rateMatch(AccountStore& store, const EndedMatch& match,
               AccountStore::Answer<std::optional<AccountStore::Ratings>> done) {
    const auto change = [standings = match.standings](const AccountStore::Ratings& current) {
        std::map<QString, int> before;
        for (const auto& [name, rating] : current) before[name] = rating.value_or(kFirstRating);

        std::map<QString, int> after = before;
        for (const Standing& winner : standings) {
            for (const Standing& loser : standings) {
                if (winner.rank >= loser.rank) continue;
                const int stake = before[loser.name] > before[winner.name] ? 2 : 1;
                after[winner.name] += stake;
                after[loser.name] -= stake;
            }
        }
        for (auto& [name, rating] : after) rating = std::clamp(rating, 0, 100);
        return after;
    };
    store.updateRatings(match.id, match.title, namesOf(match.standings), change, std::move(done));
}

RatingQueue::RatingQueue(AccountStore& store, QString folder, AccountStore::Log log, Rated rated, std::size_t bound)
    : store_(store), folder_(std::move(folder)), log_(std::move(log)), rated_(std::move(rated)), bound_(bound) {
    readKept();
}

RatingQueue::~RatingQueue() {
    if (unrated_.empty()) return;
    if (unrated_.front().atOnce) keep(unrated_.front());
    const auto lost = std::ranges::count_if(unrated_, [](const Unrated& unrated) { return unrated.file.isEmpty(); });
    QString where = "kept in " + shownPath(folder_) + " for the next start";
    if (lost == std::ssize(unrated_)) {
        where = "which are lost";
    } else if (lost > 0) {
        where += QString(", but for %1 that could not be written there and are lost").arg(lost);
    }
    log(QString("Matches that ended and are not yet rated: %1, ").arg(unrated_.size()) + where);
    for (std::size_t i = 0; i < std::min(unrated_.size(), kMatchesNamed); ++i) {
        log("Not yet rated: " + described(unrated_[i].match) + (unrated_[i].file.isEmpty() ? ", lost" : ""));
    }
    if (unrated_.size() > kMatchesNamed) log(QString("And %1 more").arg(unrated_.size() - kMatchesNamed));
}

void RatingQueue::add(const QString& title, std::vector<Standing> standings, std::function<void()> tried) {
    unrated_.push_back({{QUuid::createUuid().toString(QUuid::WithoutBraces), title, std::move(standings)}});
    // Others that wait ended first, and are rated first.
    if (unrated_.size() == 1 && store_.answering()) {
        unrated_.back().atOnce = true;
        unrated_.back().tried = std::move(tried);
        return rateOldest();
    }
    keep(unrated_.back());
    giveUpBeyondTheBound();
    if (tried) tried();
}

void RatingQueue::giveUpBeyondTheBound() {
    if (unrated_.size() <= bound_) return;
    if (!std::exchange(droppingUnrated_, true)) {
        log(QString("More than %1 matches wait to be rated: from now on the oldest are given up").arg(bound_));
    }
    // Not the one under way, whose answer is to come.
    const auto oldest = unrated_.begin() + (rating_ ? 1 : 0);
    const auto beyond = static_cast<std::ptrdiff_t>(unrated_.size() - bound_);
    std::for_each(oldest, oldest + beyond, [this](const Unrated& unrated) { forget(unrated); });
    unrated_.erase(oldest, oldest + beyond);
}

void RatingQueue::rateOldest() {
    if (unrated_.empty() || std::exchange(rating_, true)) return;
    rateMatch(store_, unrated_.front().match,
              life_.guard([this](const std::optional<AccountStore::Ratings>& ratings) { rated(ratings); }));
}

void RatingQueue::rated(const std::optional<AccountStore::Ratings>& ratings) {
    rating_ = false;
    Unrated& oldest = unrated_.front();
    // After what it tells, which its players are to hear before anything that they asked since.
    const std::function<void()> tried = std::exchange(oldest.tried, {});
    const auto told = qScopeGuard([&tried] {
        if (tried) tried();
    });
    if (ratings) {
        if (rated_) rated_(oldest.match.title, *ratings);
    } else {
        // Kept from now on, as one that was not rated at once.
        if (std::exchange(oldest.atOnce, false)) keep(oldest);
        if (!store_.answering() || ++oldest.failures < kTriesToRate) return;
        log("Gave up " + described(oldest.match) + ", which could not be rated");
    }
    forget(oldest);
    unrated_.pop_front();
    if (unrated_.empty()) droppingUnrated_ = false;
    if (store_.answering()) rateOldest();
}

void RatingQueue::readKept() {
    if (folder_.isEmpty()) return;
    QDir folder(folder_);
    // Without it a match that waits to be rated would be lost over a restart, so the server does not start.
    std::error_code failure;
    if (!folder.exists() && !std::filesystem::create_directories(folder_.toStdString(), failure) && failure) {
        throw std::runtime_error("cannot make the folder " + folder_.toStdString() + ": " + failure.message());
    }
    QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The names order them as they ended. A file is written whole under another name and then renamed, so what a
    // kill leaves behind under the other name was never kept.
    const QDateTime halfWrittenBefore =
        QDateTime::currentDateTime().addSecs(-std::chrono::seconds(kHalfWrittenAge).count());
    for (const QFileInfo& file : folder.entryInfoList({"*.json.*"}, QDir::Files | QDir::Hidden)) {
        if (file.lastModified() < halfWrittenBefore) folder.remove(file.fileName());
    }
    for (const QString& name : folder.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        const QString path = folder.filePath(name);
        QFile file(path);
        const auto match = file.open(QIODevice::ReadOnly) ? fromJson(file.readAll()) : std::nullopt;
        if (!match) {
            log("Left " + shownPath(path) + " alone, which holds no match to be rated");
            continue;
        }
        lastKept_ = std::max(lastKept_, name.section('-', 0, 0).toULongLong());
        unrated_.push_back({*match, path});
    }
    if (!unrated_.empty()) {
        log(QString("Matches that ended before this start and wait to be rated: %1, from %2")
                .arg(unrated_.size())
                .arg(shownPath(folder_)));
    }
    // Servers that share the folder may have left more than one of them keeps.
    giveUpBeyondTheBound();
}

void RatingQueue::keep(Unrated& unrated) {
    if (folder_.isEmpty()) return;
    // Servers on one machine may share the folder: the identity keeps their names apart.
    const QString name = QString("%1-%2.json").arg(++lastKept_, kNumberWidth, 10, QChar('0')).arg(unrated.match.id);
    const QString path = QDir(folder_).filePath(name);
    QSaveFile file(path);
    const bool kept = file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
                      file.write(toJson(unrated.match)) >= 0 && file.commit();
    if (!kept)
        return log("Cannot keep " + described(unrated.match) + " in " + shownPath(path) + ": " +
                   loggable(file.errorString(), kLongestLoggedText));
    unrated.file = path;
}

// A file that stays behind, say after a kill, is tried again at the next start, and changes nothing then.
void RatingQueue::forget(const Unrated& unrated) {
    if (!unrated.file.isEmpty()) QFile::remove(unrated.file);
}

void RatingQueue::log(const QString& line) const {
    if (log_) log_(line);
}

}  // namespace velmora::server
