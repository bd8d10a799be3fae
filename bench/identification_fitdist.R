# R's fitdistrplus::fitdist on a data file (one value a line), for the
# comparison of BENCHMARKS.md: the six distributions it has among the
# identification's rows, each fitted by maximum likelihood as fitdist does by
# default (closed forms for the normal and the exponential, optim for the
# others), timed as the median of 5
# runs of all six, and their parameters and log-likelihoods printed.
# Run by bench/identification_vs_r.sh; R is not needed to build or test ORVA.
suppressMessages(library(fitdistrplus))
args <- commandArgs(trailingOnly = TRUE)
x <- scan(args[1], quiet = TRUE)
fits <- c("norm", "lnorm", "exp", "weibull", "gamma", "logis")
# Starts from the moments, and bounds, where fitdist's own fail on data far
# from 0 (a log-normal sdlog of 3e-4, a Weibull or gamma shape in the hundreds:
# optim's finite differences step out of the parameters' range).
fitAll <- function() lapply(fits, function(d) {
    if (d == "gamma") fitdist(x, d, start = list(shape = mean(x)^2 / var(x), rate = mean(x) / var(x)), lower = c(0, 0))
    else if (d == "weibull") fitdist(x, d, start = list(shape = 1.2 * mean(x) / sd(x), scale = mean(x)), lower = c(0, 0))
    else if (d == "lnorm") fitdist(x, d, start = list(meanlog = mean(log(x)), sdlog = sd(log(x))), lower = c(-Inf, 1e-12))
    else fitdist(x, d)
})
times <- replicate(5, system.time(fitAll())[["elapsed"]])
r <- fitAll()
cat(sprintf("R fitdist, 6 fits of %d values: median %.1f ms (min %.1f ms)\n", length(x), 1000 * median(times), 1000 * min(times)))
for (f in r) cat(sprintf("  %-8s %s loglik %.10g\n", f$distname, paste(sprintf("%.10g", f$estimate), collapse = " "), f$loglik))
