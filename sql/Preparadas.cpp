#include "Preparadas.h"

#include "Dialeto.h"
#include "Erros.h"
#include "Parametros.h"

#include <QSqlError>

namespace {
// Probes vary in which conditions they carry; a handful of texts covers them all.
constexpr std::size_t maxPreparadas = 16;

// Whether the driver would send the two values alike. QVariant's own equality is not enough:
// it takes a null text for an empty one, and two date-times of one instant in different zones
// for the same clock value.
bool mesmoEnvio(const QVariant &a, const QVariant &b)
{
    if (a.typeId() != b.typeId() || nuloParaODriver(a) != nuloParaODriver(b))
        return false;
    if (a.typeId() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return x.timeSpec() == y.timeSpec() && x.offsetFromUtc() == y.offsetFromUtc()
            && x.date() == y.date() && x.time() == y.time();
    }
    return a == b;
}

// "SELECT *" at the start of a text becomes a select of exactly the given fields; the order,
// when given, follows the text.
QString comCampos(const QString &texto, const std::optional<QStringList> &campos,
                  const QStringList &ordem)
{
    static const QString selectTudo = QStringLiteral("SELECT *");
    const QString sql =
        ordem.isEmpty() ? texto : texto + QStringLiteral("\nORDER BY ") + ordem.join(QStringLiteral(", "));
    if (!campos || !sql.startsWith(selectTudo, Qt::CaseInsensitive))
        return sql;
    const QString lista = campos->isEmpty() ? QStringLiteral("1") : campos->join(QStringLiteral(", "));
    return QStringLiteral("SELECT ") + lista + sql.mid(selectTudo.size());
}
} // namespace

Preparada &Preparadas::obter(const TextoComando &texto, const FormaDoComando &forma,
                             bool semDuplicar)
{
    // The text run as it was last time: no need to look for it.
    if (m_daLinha && m_daLinha->semDuplicar == semDuplicar
        && m_daLinha->abertura == m_conexao.abertura())
        return *m_daLinha;
    const QString &completo = texto.completo();
    const auto mesma = [&](const auto &p) { return p->texto == completo && p->semDuplicar == semDuplicar; };
    for (auto &p : m_preparadas)
        if (mesma(p) && p->abertura == m_conexao.abertura())
            return *(m_daLinha = p.get());
    // Not prepared yet, or prepared before the connection was opened again: prepare (again).
    m_daLinha = nullptr;
    // Freeing a prepared statement is a round trip on PostgreSQL (DEALLOCATE).
    const auto chamada = m_conexao.vigiar();
    std::erase_if(m_preparadas, mesma);
    if (m_preparadas.size() >= maxPreparadas)
        m_preparadas.erase(m_preparadas.begin());
    auto nova = std::make_unique<Preparada>();
    const SqlPosicional posicional = paraPosicional(completo);
    nova->texto = completo;
    nova->semDuplicar = semDuplicar;
    nova->sql = m_conexao.noBanco(comCampos(posicional.sql, forma.camposFixos, forma.ordem));
    nova->sqlSemOrdem = m_conexao.noBanco(comCampos(posicional.sql, forma.camposFixos, {}));
    if (semDuplicar) {
        const QString &clausula = dialetoDe(m_conexao.motor()).semDuplicar;
        nova->clausulaSemDuplicar = !clausula.isEmpty();
        nova->sql += clausula;
    }
    for (const QString &nome : posicional.nomes)
        nova->valores << texto.indiceParametro(nome);
    nova->abertura = m_conexao.abertura();
    nova->query = QSqlQuery(m_conexao.banco());
    nova->query.setForwardOnly(leituraIntercalavel(m_conexao.motor()));
    if (!nova->query.prepare(nova->sql))
        throw m_conexao.erroDoServidor(nova->query.lastError());
    m_preparadas.push_back(std::move(nova));
    return *(m_daLinha = m_preparadas.back().get());
}

void Preparadas::descartar()
{
    m_daLinha = nullptr;
    const auto chamada = m_conexao.vigiar();
    m_preparadas.clear();
}

void Preparadas::vincular(Preparada &p, QSqlQuery &query, const TextoComando &texto)
{
    // The driver keeps bound values from one execution to the next: after the first one, hand
    // over only those that changed (a probe repeats most of its values from row to row).
    const std::vector<QVariant> &valoresDoTexto = texto.valores();
    const bool mesmaQuery = &query == &p.query;
    const bool primeira = p.vinculados.size() != p.valores.size();
    if (mesmaQuery && primeira)
        p.vinculados.resize(p.valores.size());
    for (qsizetype i = 0; i < p.valores.size(); ++i) {
        QVariant envio = valorParaDriver(valoresDoTexto[std::size_t(p.valores.at(i))], m_conexao.motor());
        if (mesmaQuery && !primeira && mesmoEnvio(p.vinculados.at(i), envio))
            continue;
        query.bindValue(int(i), envio);
        if (mesmaQuery)
            p.vinculados[i] = std::move(envio);
    }
}

bool Preparadas::executar(Preparada &p, QSqlQuery &query, const TextoComando &texto,
                          bool duplicadaAceita)
{
    vincular(p, query, texto);
    const auto chamada = m_conexao.vigiar();
    if (query.exec())
        return true;
    const ErroBanco erro = m_conexao.erroDoServidor(query.lastError());
    switch (tipoDaFalha(m_conexao.motor(), query.lastError())) {
    case FalhaComando::ChaveDuplicada:
        if (duplicadaAceita)
            return false;
        break;
    case FalhaComando::Bloqueio:
        throw ErroBloqueio(erro.mensagem());
    case FalhaComando::Dano:
    case FalhaComando::Outra:
        break;
    }
    throw erro;
}
