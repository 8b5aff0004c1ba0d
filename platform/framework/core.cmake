# Elements, models, constellations, transactions.
target_sources(platform PRIVATE
)
