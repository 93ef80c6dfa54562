/*
 * Tests whether the ledger holds a row for a key by reducing the key to a set of eight presence
 * bits, taking the statement kept for that set and binding the present values by position.
 * existe() and encontrar() share this path through forma() and abrir(), and close the result set
 * once they have read it. encontrar() also leaves the row's quantity in m_quantidade, and its
 * statement is what comoGuardada() later reads column rules from. The bit order, the statement's
 * lines and the binding order must therefore agree.
 */
#include "SondaMvGeral.h"

#include "sql/Datas.h"
#include "MontaSql.h"
#include "TabelasMovimento.h"

namespace {

// The key's texts in the order of the ledger probe (linhasSondaMvGeral); the date (6) is none.
std::array<const QString *, 8> textos(const ChaveMvGeral &chave)
{
    // Pointers into the caller's key, valid only while that key lives. The null at 6 is what
    // presentes() and abrir() recognise the date by.
    return {&chave.empresa,    &chave.produto,      &chave.grade, &chave.tipoAgente,
            &chave.codigoAgente, &chave.documento, nullptr,      &chave.tipoMov};
}

std::bitset<8> presentes(const ChaveMvGeral &chave)
{
    const auto t = textos(chave);
    std::bitset<8> bits;
    // A key with only empresa and a valid date sets bits 0 and 6, so its statement sits at index 1
    // + 64 = 65.
    for (std::size_t i = 0; i < 8; ++i)
        bits[i] = t[i] ? !t[i]->isEmpty() : chave.dtMovimento.isValid();
    return bits;
}

} // namespace

QString textoDaChave(const ChaveMvGeral &c)
{
    // The separator keeps neighbouring values apart: "1" and "23" would otherwise give the same
    // text as "12" and "3".
    return QStringList{c.empresa, c.tipoAgente, c.codigoAgente, c.documento, c.produto, c.grade,
                       c.dtMovimento.toString(Qt::ISODate), c.tipoMov}
        .join(QChar(0x1f));
}

SondaMvGeral::SondaMvGeral(Conexao &conexao) : m_conexao(conexao) {}

SondaMvGeral::~SondaMvGeral() = default;

Consulta &SondaMvGeral::forma(const ChaveMvGeral &chave, bool completa)
{
    const std::bitset<8> bits = presentes(chave);
    // A reference to the slot itself, so that the statement made below stays in the array for the
    // next key of the same set.
    std::unique_ptr<Consulta> &forma = (completa ? m_completas : m_formas)[bits.to_ulong()];
    if (!forma) {
        forma = std::make_unique<Consulta>(m_conexao, linhasSondaMvGeral(bits));
        // No field at all runs as SELECT 1: the key's index alone answers.
        forma->definirCamposFixos(completa ? Tabelas::chaveMvGeral() + QStringList{QStringLiteral("QUANTIDADE")}
                                           : QStringList{});
    }
    return *forma;
}

void SondaMvGeral::abrir(Consulta &consulta, const ChaveMvGeral &chave)
{
    const auto t = textos(chave);
    const std::bitset<8> bits = presentes(chave);
    // Counted apart from i, since an absent value takes no position and the date takes two: with
    // empresa, date and tipoMov present, they bind at 0, 1 and 2, and 3.
    qsizetype posicao = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        if (!bits[i])
            continue;
        if (t[i])
            consulta.bindPosicao(posicao++, *t[i]);
        else {
            // The whole day: a ledger row stamped with a time of day is that day's row.
            consulta.bindPosicao(posicao++, Datas::dataHora(chave.dtMovimento));
            consulta.bindPosicao(posicao++, Datas::fimDoDia(chave.dtMovimento));
        }
    }
    consulta.abrir();
}

bool SondaMvGeral::existe(const ChaveMvGeral &chave)
{
    Consulta &consulta = forma(chave, false);
    abrir(consulta, chave);
    const bool achou = !consulta.vazio();
    consulta.fechar();
    return achou;
}

std::optional<QString> SondaMvGeral::encontrar(const ChaveMvGeral &chave)
{
    Consulta &consulta = forma(chave, true);
    abrir(consulta, chave);
    std::optional<QString> achada;
    // The values follow the member order of ChaveMvGeral, not the order of the text.
    if (!consulta.vazio())
        achada = textoDaChave({consulta.campoTexto(QStringLiteral("CODEMPRESA")),
                               consulta.campoTexto(QStringLiteral("CODPROD")),
                               consulta.campoTexto(QStringLiteral("CODGRADE")),
                               consulta.campoTexto(QStringLiteral("TIPOAGENTE")),
                               consulta.campoTexto(QStringLiteral("CODIGOAGENTE")),
                               consulta.campoTexto(QStringLiteral("DOCUMENTO")),
                               consulta.campoDataHora(QStringLiteral("DT_MOVIMENTO")).date(),
                               consulta.campoTexto(QStringLiteral("TIPOMOV"))});
    // Read before the result set closes. A miss puts back a default Decimal, so the quantity of an
    // earlier row doesn't linger.
    m_quantidade = achada ? consulta.campoDecimal(QStringLiteral("QUANTIDADE")) : Decimal();
    consulta.fechar();
    return achada;
}

QString SondaMvGeral::comoGuardada(const ChaveMvGeral &c) const
{
    // Only encontrar() fills this slot, existe() doesn't; without it the key's text comes back as
    // given.
    const Consulta *consulta = m_completas[presentes(c).to_ulong()].get();
    if (!consulta)
        return textoDaChave(c);
    const auto lido = [consulta](const char *coluna, const QString &valor) {
        return consulta->comoLido(QLatin1String(coluna), valor);
    };
    return textoDaChave({lido("CODEMPRESA", c.empresa), lido("CODPROD", c.produto),
                         lido("CODGRADE", c.grade), lido("TIPOAGENTE", c.tipoAgente),
                         lido("CODIGOAGENTE", c.codigoAgente), lido("DOCUMENTO", c.documento),
                         c.dtMovimento, lido("TIPOMOV", c.tipoMov)});
}

void SondaMvGeral::descartarPreparadas()
{
    for (auto *formas : {&m_formas, &m_completas})
        for (auto &forma : *formas)
            forma.reset();
}
