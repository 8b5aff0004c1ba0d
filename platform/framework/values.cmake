# Messages, values, proxy identifiers, query terms.
target_sources(platform PRIVATE
)
