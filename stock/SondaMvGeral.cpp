#include "SondaMvGeral.h"

#include "sql/Datas.h"
#include "MontaSql.h"

SondaMvGeral::SondaMvGeral(Conexao &conexao) : m_conexao(conexao) {}

SondaMvGeral::~SondaMvGeral() = default;

bool SondaMvGeral::existe(const ChaveMvGeral &chave)
{
    // The values in the order of the key; the date (bit 6) is no text.
    const QString *const textos[8] = {&chave.empresa,    &chave.produto,      &chave.grade,
                                      &chave.tipoAgente, &chave.codigoAgente, &chave.documento,
                                      nullptr,           &chave.tipoMov};
    std::bitset<8> presentes;
    for (std::size_t i = 0; i < 8; ++i)
        presentes[i] = textos[i] ? !textos[i]->isEmpty() : chave.dtMovimento.isValid();

    std::unique_ptr<Consulta> &forma = m_formas[presentes.to_ulong()];
    if (!forma) {
        forma = std::make_unique<Consulta>(m_conexao, linhasSondaMvGeral(presentes));
        forma->definirCamposFixos({}); // only whether a row exists counts
    }
    qsizetype posicao = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        if (!presentes[i])
            continue;
        if (textos[i])
            forma->bindPosicao(posicao++, *textos[i]);
        else {
            // The whole day: a ledger row stamped with a time of day is that day's row.
            forma->bindPosicao(posicao++, Datas::dataHora(chave.dtMovimento));
            forma->bindPosicao(posicao++, Datas::fimDoDia(chave.dtMovimento));
        }
    }
    forma->abrir();
    const bool achou = !forma->vazio();
    forma->fechar();
    return achou;
}

void SondaMvGeral::descartarPreparadas()
{
    for (auto &forma : m_formas)
        forma.reset();
}
