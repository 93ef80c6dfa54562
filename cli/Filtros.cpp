/*
 * Applies the type filters of a run on both sides of it, driven by one table. Before the run,
 * lerFiltros checks each value's length and stores it in capitals through the row's member
 * pointer. Afterwards, filtrosSemLinhas goes over the same rows and reports each non-empty filter
 * whose source selected nothing.
 */
#include "Filtros.h"

namespace {

struct Filtro {
    QString EntradasExecucao::*valor;
    Fonte fonte;
    qsizetype largura;     // what the window's edit accepts
    const char *nomeOpcao; // for the refusal
    const char *semLinhas; // %1: the value
};

const Filtro filtros[] = {
    {&EntradasExecucao::tipoPedido, Fonte::Pedido, 2, "--tipo-pedido",
     "nenhum pedido do tipo %1 no período"},
    {&EntradasExecucao::tipoMvEntSai, Fonte::MvEntSai, 1, "--tipo-mventsai",
     "nenhum movimento de entrada e saída do tipo %1 no período"},
};

} // namespace

std::optional<QString> lerFiltros(const QString &tipoPedido, const QString &tipoMvEntSai,
                                  EntradasExecucao &entradas)
{
    // Paired with the table by index, so both must keep the same order. A refusal of the second
    // value leaves the first already stored in `entradas`.
    const QString valores[] = {tipoPedido, tipoMvEntSai};
    for (std::size_t i = 0; i < std::size(filtros); ++i) {
        const Filtro &filtro = filtros[i];
        if (valores[i].size() > filtro.largura)
            return QStringLiteral("%1 aceita no máximo %2 caractere(s), como na janela: \"%3\".")
                .arg(QLatin1String(filtro.nomeOpcao))
                .arg(filtro.largura)
                .arg(valores[i]);
        entradas.*filtro.valor = valores[i].toUpper();
    }
    return std::nullopt;
}

QStringList filtrosSemLinhas(const EntradasExecucao &entradas, const ResumoExecucao &resumo)
{
    QStringList textos;
    for (const Filtro &filtro : filtros) {
        const QString &valor = entradas.*filtro.valor;
        if (valor.isEmpty())
            continue;
        // A filter whose source has no entry in the summary adds no text.
        for (const ResumoFonte &f : resumo.fontes)
            if (f.fonte == filtro.fonte && f.selecionados == 0)
                textos << QString::fromUtf8(filtro.semLinhas).arg(valor);
    }
    return textos;
}
