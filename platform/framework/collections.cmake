# Collection bases, the bloom filter, builders.
target_sources(platform PRIVATE
)
